#pragma once
// Taking off, landing and the turbo, and the body kept in the world: the switch between walking
// and flying (by the buttons, by a fall, by touching the ground), a landing by choice that comes
// down and stays down, and the body's rigidbody. It works on the fields of the PlayerController
// that owns it.

#include "platform/core/Ref.h"
#include "platform/math/Vec.h"
#include "player/BodyGuard.h"

namespace bl {

class PlayerController;
class Rigidbody;
class Transform;
class TrailRenderer;

class BirdFlight {
public:
    explicit BirdFlight(PlayerController& bird) : bird_(bird) {}

    // Finds the body's rigidbody.
    void findBody();
    // Finds the turbo's trail and the rigidbody whose fall starts a flight.
    void findFallAndTrail();
    // Binds the guard to the world once every object exists.
    void start();
    // Each frame: a fast fall takes off, the turbo runs down, the descend button shows low down.
    void update();
    // Each physics step, after the stick moved the body: guards its move.
    void keepInWorld(Transform& body);

    // The bird takes off, with the turbo button in place of the fly button.
    void fly();
    // The bird comes down, level, and walks once it touches the ground.
    void land();
    // In flight, with 15 energy or more, spends 10 on a timed burst of speed.
    void turbo();

    // A landing by choice that has not touched the ground yet.
    bool landing() const { return landing_; }
    // The guard's direction back in from near the world's edge; zero well inside.
    Vec3 wayBack(Vec3 p) const { return guard_.wayBack(p); }

    Vec3 bodyVelocity() const;
    void setBodyVelocity(Vec3 v);
    void setGravity(bool on);

private:
    void checkFalling();
    void countTurbo();
    void showDownButton();
    void comeDown(Transform& body, const BodyGuard::Contact& contact);
    bool fallingFast() const;
    // How fast a landing by choice comes down with its feet at `feet`.
    float descentSpeed(Vec3 feet) const;

    PlayerController& bird_;
    BodyGuard guard_;
    Ref<Rigidbody> rbpl_, rigidbody_GM_PL_;
    Ref<TrailRenderer> trail_;
    Vec3 lastSafe_;
    bool guarded_ = false;
    bool landing_ = false;
};

}  // namespace bl
