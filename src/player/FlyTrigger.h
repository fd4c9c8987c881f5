#pragma once
// A trigger around the bird that switches its mode: water makes a walking bird take off, a hard
// object makes a flying bird land.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "player/PlayerType.h"

namespace bl {

class FlyTrigger : public Component {
public:
    Ref<GameObject> btnGRND;  // carried

    template <class T> static void describe(T& t) { t.field("btnGRND", &FlyTrigger::btnGRND); }

    // What a contact report of `other` entering means.
    void entered(GameObject& other);

    void onTriggerEnter(Collider& other) override;

private:
    PlayerType playerType = PlayerType::Ground;  // carried
};

}  // namespace bl
