#pragma once
// The bird's attacks: the peck, the swipe with its lunge, the attack behind and the heal, each
// for its energy, the time an attack runs, during which no other starts, and the damage boost
// running down.

#include "platform/core/Ref.h"
#include "platform/math/Vec.h"

namespace bl {

class BirdAnimation;
class BirdBody;
class BirdFeeding;
class BirdFlight;
class BirdVitals;
class BirdWorld;
class PlayerTriggerCollider;

class BirdCombat {
public:
    // The controller's fields it reads and sets.
    struct Fields {
        int& damage;  // back to the default once a boost has run out
        const int& defaultDamage;
        float& boostLeft;  // seconds of a damage boost
        const float& dmgMultiplier;
        const float& attackSpeed;
        const Ref<PlayerTriggerCollider>& front;
        const Ref<PlayerTriggerCollider>& back;
    };
    // The other parts it asks, or moves with.
    struct Parts {
        BirdBody& body;
        BirdAnimation& animation;
        BirdVitals& vitals;
        const BirdFlight& flight;
        const BirdFeeding& feeding;
    };

    BirdCombat(const Fields& fields, const BirdWorld& world, const Parts& parts) : f_(fields), world_(world), p_(parts) {}

    // The peck: on the ground, hurts the animal in front for 5 energy.
    void peck();
    // The swipe: for 45 energy, twice the damage and a lunge forward.
    void swipe();
    // The attack behind: for 25 energy, twice the damage to the animal behind.
    void backAttack();
    // The heal: for 80 energy, half the maximum health back.
    void heal();
    // Each frame: the running attacks count down and hold their poses.
    void countDown(float dt);
    // Each frame: a damage boost runs down, and the damage is the default again once it is over.
    void countBoost(float dt);

    // An attack in front is running.
    bool attacking() const { return attackf_ != 0; }
    float attackf() const { return attackf_; }
    float attackfBack() const { return attackfBack_; }

private:
    void hitBot(PlayerTriggerCollider* sensor, float damage, bool behind = false);
    void face(Vec3 at, bool behind);
    // Nothing else is running: no bite and no attack in front.
    bool free() const;

    Fields f_;
    const BirdWorld& world_;
    Parts p_;
    // How long an attack runs.
    float attacktimer_ = 0.8f;
    float attackf_ = 0, attackfBack_ = 0;
};

}  // namespace bl
