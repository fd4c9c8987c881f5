#pragma once
// The stick steers the bird each physics step: walking turns about the body's up axis and moves
// at a speed by how far the stick is pushed; flying always goes forward, climbs or dives with the
// stick, rolls into turns and is turned back in at the world's edge. Energy refills while the
// stick rests and drains in flight while it is held. It works on the fields of the
// PlayerController that owns it.

#include "platform/math/Quat.h"
#include "platform/math/Vec.h"

namespace bl {

class PlayerController;
class Transform;

class BirdSteering {
public:
    explicit BirdSteering(PlayerController& bird) : bird_(bird) {}

    // Takes the content's run speed as the base speed.
    void awake();
    // In play, each physics step: turns, moves, and refills or drains energy.
    void step();
    // Turns the bird by the joystick.
    void rotate();
    // Moves the bird along its heading, walking or flying.
    void move();

    float maxspeed() const { return maxspeed_; }
    float rotz() const { return rotz_; }
    float tenergy() const { return tenergy_; }

private:
    void refillOrDrainEnergy();
    void moveFlying(float step, Vec3 forward);
    void moveWalking(float step, Vec3 forward);
    void turnInFlight(Transform& b, float step, Vec2 joy);
    float turnBack(const Transform& b) const;

    PlayerController& bird_;
    float maxspeed_ = 0;
    float rotz_ = 0, tenergy_ = 0;
    // The flight's own angles: read back from the rotation, the pitch would stop at straight up.
    float pitch_ = 0, heading_ = 0;
    Quat written_;
    bool ownAngles_ = false;
};

}  // namespace bl
