#pragma once
// A trigger under the bird's feet: `inair` of the player is false while a ground collider
// (layer 12) stays inside it.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace bl {

class PlayerController;

class airChecker : public Component {
public:
    Ref<PlayerController> pl;

    template <class T> static void describe(T& t) { t.field("pl", &airChecker::pl); }

    // What contact reports of `other` mean.
    void stayed(GameObject& other);
    void left(GameObject& other);

    void start() override;
    void onTriggerStay(Collider& other) override;
    void onTriggerExit(Collider& other) override;

private:
    static constexpr int kGroundLayer = 12;
};

}  // namespace bl
