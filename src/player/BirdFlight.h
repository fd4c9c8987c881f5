#pragma once
// Taking off, landing and the turbo, and the body kept in the world: the switch between walking
// and flying (by the buttons, by a fall, by touching the ground) and a landing by choice that
// comes down and stays down. The mode is the controller's `playerType`, which only this switches.

#include "platform/core/Ref.h"
#include "platform/math/Vec.h"
#include "player/BodyGuard.h"
#include "player/PlayerType.h"

namespace bl {

class BirdAnimation;
class BirdBody;
class BirdVitals;
class BirdWorld;
class GameObject;
class Rigidbody;
class Transform;
class TrailRenderer;

class BirdFlight {
public:
    // The controller's fields it switches, and the content's settings it reads.
    struct Fields {
        PlayerType& mode;
        bool& isGround;
        float& runSpeedMultiplier;
        bool& isTurbo;
        float& timeTurbo;
        const float& timeTurboMax;
        const float& landingSpeed;
        const float& worldEdgeMargin;  // taken at the start
        const float& flightCeiling;    // taken at the start
        const Ref<GameObject>& btnFly;
        const Ref<GameObject>& btnTurbo;
        const Ref<GameObject>& btnGRND;
        const Ref<GameObject>& btnDown;
        const Ref<GameObject>& turboBottom;
    };

    BirdFlight(const Fields& fields, const BirdWorld& world, BirdBody& body, BirdAnimation& animation,
               BirdVitals& vitals)
        : f_(fields), world_(world), body_(body), animation_(animation), vitals_(vitals) {}

    // Finds the turbo's trail and the rigidbody whose fall starts a flight.
    void findFallAndTrail();
    // Takes the walking speed of the saved skill, and binds the guard to the world once every
    // object exists.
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

    bool flying() const { return f_.mode == PlayerType::Bird; }
    bool walking() const { return f_.mode == PlayerType::Ground; }
    // A landing by choice that has not touched the ground yet.
    bool landing() const { return landing_; }
    // The guard's direction back in from near the world's edge; zero well inside.
    Vec3 wayBack(Vec3 p) const { return guard_.wayBack(p); }

private:
    void checkFalling();
    void countTurbo();
    void showDownButton();
    void comeDown(Transform& body, const BodyGuard::Contact& contact);
    bool fallingFast() const;
    // How fast a landing by choice comes down with its feet at `feet`.
    float descentSpeed(Vec3 feet) const;
    // The walking speed multiplier of the saved skill.
    float baseRunMultiplier() const;

    Fields f_;
    const BirdWorld& world_;
    BirdBody& body_;
    BirdAnimation& animation_;
    BirdVitals& vitals_;
    BodyGuard guard_;
    Ref<Rigidbody> rigidbody_GM_PL_;
    Ref<TrailRenderer> trail_;
    Vec3 lastSafe_;
    bool guarded_ = false;
    bool landing_ = false;
};

}  // namespace bl
