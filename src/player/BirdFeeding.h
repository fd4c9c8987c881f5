#pragma once
// Feeding: the eat button shows while food is in front of a walking bird, a press starts a bite,
// the bite pays its food, health, energy and coins once, and a later frame swallows the food
// once its last bite is taken (FoodBites), which the gold button can then pay for.

#include "platform/core/Ref.h"

namespace bl {

class BirdAnimation;
class BirdCombat;
class BirdFlight;
class BirdVitals;
class BirdWorld;
class GameObject;
class PlayerTriggerCollider;

class BirdFeeding {
public:
    // The controller's fields it reads and sets.
    struct Fields {
        const Ref<GameObject>& btnFood;
        const Ref<PlayerTriggerCollider>& front;
        int& eaten;  // bites so far
        bool& isDew;  // a swallowed seed, until the gold button pays for it
        bool& isNektar;  // a swallowed flower, likewise
        bool& isNonFood;  // nothing swallowed since the last pay
    };
    // The other parts it asks.
    struct Parts {
        BirdAnimation& animation;
        BirdVitals& vitals;
        const BirdFlight& flight;
        const BirdCombat& combat;
    };

    BirdFeeding(const Fields& fields, const BirdWorld& world, const Parts& parts) : f_(fields), world_(world), p_(parts) {}

    // The eat button: starts eating what the sensor sees; false when no bite could start.
    bool eat();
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

    Fields f_;
    const BirdWorld& world_;
    Parts p_;
    // How long a bite runs, and how long until its food is swallowed.
    float eattimer_ = 2, XPtimer_ = 2;
    float eatf_ = 0, XPf_ = 0;
    Ref<GameObject> foodInReach_;
    Ref<GameObject> eaten_;
};

}  // namespace bl
