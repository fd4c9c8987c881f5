#pragma once
// Feeding: the eat button shows while food is in front of a walking bird, a press starts a bite,
// the bite pays its food, health, energy and coins once, and a later frame swallows the food,
// which the gold button can then pay for. It works on the fields of the PlayerController that
// owns it.

#include "platform/core/Ref.h"

namespace bl {

class GameObject;
class PlayerController;
class PlayerTriggerCollider;

class BirdFeeding {
public:
    explicit BirdFeeding(PlayerController& bird) : bird_(bird) {}

    // The eat button: starts eating what the sensor sees and raises EatMission with (Eat, 1).
    void eat();
    // In play, each frame: shows the eat button and applies a bite.
    void check();
    // Each frame: a bite and a swallow count down.
    void countDown(float dt);
    // The gold button: pays for the dew (50) or nectar (75) found and hides the button.
    void payGold();

    // A bite is running.
    bool eating() const { return eatf_ != 0; }
    float eatf() const { return eatf_; }

private:
    // What the front sensor remembers, or over a blink of it the food it remembered last, while
    // that is within reach; null for none.
    GameObject* foodInReach(const PlayerTriggerCollider& front);
    void applyBite(GameObject& bitten, float food, float health, float energy, int coins);
    // The delayed stage of a bite: the eaten food leaves the world.
    void swallow(PlayerTriggerCollider* front);

    PlayerController& bird_;
    // How long a bite runs, and how long until its food is swallowed.
    float eattimer_ = 2, XPtimer_ = 2;
    float eatf_ = 0, XPf_ = 0;
    Ref<GameObject> foodInReach_;
    Ref<GameObject> eaten_;
};

}  // namespace bl
