#pragma once
// The stick steers the bird each physics step: walking turns about the body's up axis and moves
// at a speed by how far the stick is pushed; flying always goes forward, climbs or dives with the
// stick, rolls into turns and is turned back in at the world's edge. Energy refills while the
// stick rests and drains in flight while it is held; the walk earns experience.

#include "platform/core/Ref.h"
#include "platform/math/Quat.h"
#include "platform/math/Vec.h"

namespace bl {

class BirdAnimation;
class BirdBody;
class BirdCombat;
class BirdFeeding;
class BirdFlight;
class BirdVitals;
class BirdWorld;
class GameObject;
class PlayerTriggerCollider;
class Transform;

class BirdSteering {
public:
    // The controller's fields it reads and sets.
    struct Fields {
        float& runSpeed;  // the base speed at the start, then the speed of each step
        const float& energyForMove;
        const float& runSpeedMultiplier;
        const float& turnSpeed;
        const float& speedFocus;
        Ref<PlayerTriggerCollider>& front;  // taken anew in flight
        const Ref<GameObject>& btnFly;
        const Ref<GameObject>& btnGRND;
    };
    // The other parts it asks, or moves with.
    struct Parts {
        BirdBody& body;
        BirdAnimation& animation;
        BirdVitals& vitals;
        const BirdFlight& flight;
        const BirdCombat& combat;
        const BirdFeeding& feeding;
    };

    BirdSteering(const Fields& fields, const BirdWorld& world, const Parts& parts)
        : f_(fields), world_(world), p_(parts) {}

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
    float XPforRun() const { return XPforRun_; }

private:
    void refillOrDrainEnergy();
    void moveFlying(float step, Vec3 forward);
    void moveWalking(float step, Vec3 forward);
    void turnInFlight(Transform& b, float step, Vec2 joy);
    float turnBack(const Transform& b) const;
    // The walk earns experience: `step` seconds moved, or none when the bird stood still.
    void ran(float step, bool moved);
    // A bite or an attack in front is running: the walk waits for it.
    bool busy() const;

    Fields f_;
    const BirdWorld& world_;
    Parts p_;
    float maxspeed_ = 0;
    float rotz_ = 0, tenergy_ = 0;
    // The flight's own angles: read back from the rotation, the pitch would stop at straight up.
    float pitch_ = 0, heading_ = 0;
    Quat written_;
    bool ownAngles_ = false;
    float XPforRun_ = 0;
};

}  // namespace bl
