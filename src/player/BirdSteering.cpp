#include "player/BirdSteering.h"

#include <cmath>

#include "flow/GameManager.h"
#include "platform/core/Engine.h"
#include "platform/settings/Settings.h"
#include "player/PlayerController.h"
#include "player/PlayerTriggerCollider.h"

namespace bl {

namespace {

// How fast and how far round the world's edge turns a bird back in.
constexpr float kEdgeTurn = 45;
constexpr float kHeadingIn = 0.7f;

float dot4(Quat a, Quat b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }

}  // namespace

void BirdSteering::awake() { maxspeed_ = bird_.runSpeed; }

void BirdSteering::step() {
    GameManager* m = bird_.manager();
    if (!m) return;
    float dt = bird_.engine().time().deltaTime;
    bird_.runSpeed = maxspeed_ + bird_.energyForMove * bird_.runSpeed_multiplier / 20;
    rotate();
    rotate();
    move();
    Vec2 joy = m->JoyPos;
    bool flying = bird_.playerType == PlayerType::Bird;
    if (joy.x == 0 && joy.y == 0 && !bird_.eating() && !bird_.flight_.landing())
        bird_.setPose(flying ? BirdPose::Flap : BirdPose::Idle);
    tenergy_ += dt;
    refillOrDrainEnergy();
    // On the ground the take-off button is the only one of the two.
    PlayerController::show(bird_.btnFly, !flying);
    if (!flying) PlayerController::show(bird_.btnGRND, false);
}

void BirdSteering::refillOrDrainEnergy() {
    Vec2 joy = bird_.manager()->JoyPos;
    bool flying = bird_.playerType == PlayerType::Bird;
    float& energy = bird_.energyCurrent;
    if (joy.x == 0 && joy.y == 0) {
        // Energy refills only while the stick is left alone.
        if (tenergy_ <= 0.15f) return;
        tenergy_ = 0;
        energy += flying ? 0.05f : 0.3f;
        if (energy >= bird_.energyMax) energy = bird_.energyMax;
        return;
    }
    if (joy.y == 0.5f || tenergy_ <= 1) return;
    tenergy_ = 0;
    if (flying) energy -= 0.5f;
    if (energy <= 0) energy = 0;
}

void BirdSteering::rotate() {
    GameManager* m = bird_.manager();
    Transform* b = bird_.body();
    if (!m || !b) return;
    float dt = bird_.engine().time().deltaTime;
    Vec2 joy = m->JoyPos;
    bool flying = bird_.playerType == PlayerType::Bird;
    if (!bird_.eating() && !bird_.attacking() && std::abs(joy.y) < 0.1f && !bird_.flight_.landing())
        bird_.setPose(flying ? BirdPose::Flap : BirdPose::Step);
    if (flying) {
        turnInFlight(*b, dt, joy);
    } else {
        b->rotate({0, dt * joy.x * bird_.turnSpeed * 60, 0}, Space::Self);
    }
}

// Degrees a second that turn a bird flying out near the world's edge back in.
float BirdSteering::turnBack(const Transform& b) const {
    Vec3 back = bird_.flight_.wayBack(b.position());
    if (back == Vec3{}) return 0;
    float h = heading_ * kDegToRad;
    Vec3 f{std::sin(h), 0, std::cos(h)};
    if (dot(f, back) > kHeadingIn) return 0;
    float side = f.z * back.x - f.x * back.z;
    return side >= 0 ? kEdgeTurn : -kEdgeTurn;
}

void BirdSteering::turnInFlight(Transform& b, float dt, Vec2 joy) {
    // Angles read back from a rotation keep the pitch within a quarter turn; the bird keeps its
    // own, unless something else turned the body since this last did.
    if (!ownAngles_ || std::abs(dot4(b.rotation(), written_)) < 0.99999f) {
        Vec3 e = b.eulerAngles();
        pitch_ = e.x;
        heading_ = e.y;
        ownAngles_ = true;
    }
    rotz_ = rotz_ + (joy.x * -55 - rotz_) * 0.06f;
    heading_ += dt * turnBack(b);
    pitch_ = std::fmod(pitch_ + dt * joy.y * 0.5f * -20, 360.0f);
    heading_ = std::fmod(heading_ + dt * joy.x * bird_.turnSpeed * 60, 360.0f);
    b.setEulerAngles({pitch_, heading_, rotz_});
    written_ = b.rotation();
}

void BirdSteering::move() {
    if (!bird_.manager() || !bird_.body()) return;
    float dt = bird_.engine().time().deltaTime;
    Vec3 forward = bird_.transform().forward();
    if (bird_.playerType == PlayerType::Bird) moveFlying(dt, forward);
    // Coming down from a LAND press, the bird keeps its landing pose and does not walk on air.
    else if (bird_.flight_.landing()) bird_.flight_.setGravity(true);
    else if (!bird_.eating() && !bird_.attacking()) moveWalking(dt, forward);
}

void BirdSteering::moveFlying(float dt, Vec3 forward) {
    Transform& b = *bird_.body();
    float y = bird_.manager()->JoyPos.y;
    // The player may fly as in a plane: stick back climbs.
    if (bird_.engine().system<Settings>().values().invertFlight) y = -y;
    float speed = bird_.runSpeed;
    bird_.flight_.setGravity(false);
    if (GameObject* front = bird_.engine().find("trforward")) bird_.PTC = front->getComponent<PlayerTriggerCollider>();
    // The bird always flies forward.
    b.translate(forward * speed * dt, Space::Self);
    if (bird_.eating() || bird_.attacking()) return;
    if (y > 0.8f) bird_.setPose(BirdPose::FlapHard);
    if (y > 0) {
        b.translate(Vec3::up() * speed * 0.8f * dt * y, Space::Self);
        b.translate(forward * speed * dt * y * 0.2f, Space::Self);
    } else if (y < -0.2f) {
        bird_.setPose(BirdPose::Dive);
        b.translate(-Vec3::up() * speed * 0.9f * dt * -y, Space::Self);
        Vec3 v = bird_.flight_.bodyVelocity();
        bird_.flight_.setBodyVelocity({v.x, speed * -0.17f, v.z});
        b.translate(forward * speed * dt * -y * 0.2f, Space::Self);
    }
}

void BirdSteering::moveWalking(float dt, Vec3 forward) {
    float y = bird_.manager()->JoyPos.y;
    float speed = bird_.runSpeed;
    float focus = bird_.speedFocus;
    Vec3 vel = Vec3::zero();
    bird_.flight_.setGravity(true);
    if (y > 0.8f) {
        bird_.setPose(BirdPose::Run);
        vel += forward * speed * dt * y * focus;
    } else if (y > 0 && y < 0.8f) {
        bird_.setPose(BirdPose::Walk);
        vel += forward * speed * dt * y * focus / 1.5f;
    } else if (y < 0) {
        bird_.setPose(BirdPose::Step);
        // Backwards at a third of the speed.
        vel += forward * speed * dt * y / 3 * focus;
    }
    bird_.vitals_.ran(dt, vel != Vec3::zero());
    bird_.body()->translate(vel, Space::Self);
}

}  // namespace bl
