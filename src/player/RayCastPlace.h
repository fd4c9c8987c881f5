#pragma once
// A short probe ahead of a bird: when something is right in front of a flying bird, its landing
// button shows; a walking animal never gets it.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace bl {

class PlayerController;

class RayCastPlace : public Component {
public:
    Ref<GameObject> btnGrnd;  // the landing button

    template <class T> static void describe(T& t) { t.field("btnGrnd", &RayCastPlace::btnGrnd); }

    void start() override;
    void update() override;

private:
    bool playerIsBird() const;

    Ref<PlayerController> player_;
};

}  // namespace bl
