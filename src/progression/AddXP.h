#pragma once
// A trade point in the world: while the bird stands in its trigger zone carrying dew or nectar,
// the gold button of the game screen is shown, and the button turns the load into coins. It
// also ends the game on the lose screen whenever its health is used up.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace bl {

class Animation;

class AddXP : public Component {
public:
    Ref<Animation> anim;  // carried
    int Healht = 0;

    template <class T> static void describe(T& t) { t.field("anim", &AddXP::anim).field("Healht", &AddXP::Healht); }

    void update() override;
    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;

    // The contact reports, by the object that touched the zone.
    void entered(GameObject& other);
    void left(GameObject& other);
};

}  // namespace bl
