#pragma once
// The bird's attacks: the peck, the swipe with its lunge, the attack behind and the heal, each
// for its energy, and the time an attack runs, during which no other starts. It works on the
// fields of the PlayerController that owns it.

#include "platform/math/Vec.h"

namespace bl {

class PlayerController;
class PlayerTriggerCollider;

class BirdCombat {
public:
    explicit BirdCombat(PlayerController& bird) : bird_(bird) {}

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

    // An attack in front is running.
    bool attacking() const { return attackf_ != 0; }
    float attackf() const { return attackf_; }
    float attackfBack() const { return attackfBack_; }

private:
    void hitBot(PlayerTriggerCollider* sensor, float damage, bool behind = false);
    void face(Vec3 at, bool behind);
    void loseEnergy(float cost);
    // Nothing else is running: no bite and no attack in front.
    bool free() const;

    PlayerController& bird_;
    // How long an attack runs.
    float attacktimer_ = 0.8f;
    float attackf_ = 0, attackfBack_ = 0;
};

}  // namespace bl
