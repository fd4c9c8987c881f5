#pragma once
// What the bird's attacks hurt: the animal bots implement it, so the player's code includes
// nothing from the creatures.

namespace bl {

class AttackTarget {
public:
    virtual ~AttackTarget() = default;
    // Takes this much off the target's health; called when a peck, swipe or back attack lands.
    virtual void takeDamage(float damage) = 0;
    // Down already: no attack aims at it any more.
    virtual bool defeated() const { return false; }
};

}  // namespace bl
