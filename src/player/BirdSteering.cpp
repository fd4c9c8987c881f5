#include "player/BirdSteering.h"

#include <cmath>

#include "flow/GameManager.h"
#include "platform/core/Engine.h"
#include "platform/settings/Settings.h"
#include "player/BirdAnimation.h"
#include "player/BirdBody.h"
#include "player/BirdCombat.h"
#include "player/BirdFeeding.h"
#include "player/BirdFlight.h"
#include "player/BirdVitals.h"
#include "player/BirdWorld.h"
#include "player/PlayerTriggerCollider.h"

namespace bl {

namespace {

// How fast and how far round the world's edge turns a bird back in.
constexpr float kEdgeTurn = 45;
constexpr float kHeadingIn = 0.7f;
constexpr int kRunXP = 5;

float dot4(Quat a, Quat b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }

}  // namespace

void BirdSteering::awake() { maxspeed_ = f_.runSpeed; }

bool BirdSteering::busy() const { return p_.feeding.eating() || p_.combat.attacking(); }

void BirdSteering::step() {
    GameManager* m = world_.manager();
    if (!m) return;
    float dt = world_.deltaTime();
    f_.runSpeed = maxspeed_ + f_.energyForMove * f_.runSpeedMultiplier / 20;
    rotate();
    rotate();
    move();
    Vec2 joy = m->JoyPos;
    bool flying = p_.flight.flying();
    if (joy.x == 0 && joy.y == 0 && !p_.feeding.eating() && !p_.flight.landing())
        p_.animation.setPose(flying ? BirdPose::Flap : BirdPose::Idle);
    tenergy_ += dt;
    refillOrDrainEnergy();
    // On the ground the take-off button is the only one of the two.
    BirdWorld::show(f_.btnFly, !flying);
    if (!flying) BirdWorld::show(f_.btnGRND, false);
}

void BirdSteering::refillOrDrainEnergy() {
    Vec2 joy = world_.manager()->JoyPos;
    bool flying = p_.flight.flying();
    if (joy.x == 0 && joy.y == 0) {
        // Energy refills only while the stick is left alone.
        if (tenergy_ <= 0.15f) return;
        tenergy_ = 0;
        p_.vitals.restoreEnergy(flying ? 0.05f : 0.3f);
        return;
    }
    if (joy.y == 0.5f || tenergy_ <= 1) return;
    tenergy_ = 0;
    // Held, the stick drains energy in flight.
    p_.vitals.spendEnergy(flying ? 0.5f : 0.0f);
}

void BirdSteering::rotate() {
    GameManager* m = world_.manager();
    Transform* b = p_.body.transform();
    if (!m || !b) return;
    float dt = world_.deltaTime();
    Vec2 joy = m->JoyPos;
    bool flying = p_.flight.flying();
    if (!busy() && std::abs(joy.y) < 0.1f && !p_.flight.landing())
        p_.animation.setPose(flying ? BirdPose::Flap : BirdPose::Step);
    if (flying) {
        turnInFlight(*b, dt, joy);
    } else {
        b->rotate({0, dt * joy.x * f_.turnSpeed * 60, 0}, Space::Self);
    }
}

// Degrees a second that turn a bird flying out near the world's edge back in.
float BirdSteering::turnBack(const Transform& b) const {
    Vec3 back = p_.flight.wayBack(b.position());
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
    heading_ = std::fmod(heading_ + dt * joy.x * f_.turnSpeed * 60, 360.0f);
    b.setEulerAngles({pitch_, heading_, rotz_});
    written_ = b.rotation();
}

void BirdSteering::move() {
    if (!world_.manager() || !p_.body.transform()) return;
    float dt = world_.deltaTime();
    Vec3 forward = world_.forward();
    if (p_.flight.flying()) moveFlying(dt, forward);
    // Coming down from a LAND press, the bird keeps its landing pose and does not walk on air.
    else if (p_.flight.landing()) p_.body.setGravity(true);
    else if (!busy()) moveWalking(dt, forward);
}

void BirdSteering::moveFlying(float dt, Vec3 forward) {
    Transform& b = *p_.body.transform();
    float y = world_.manager()->JoyPos.y;
    // The player may fly as in a plane: stick back climbs.
    if (world_.engine().system<Settings>().values().invertFlight) y = -y;
    float speed = f_.runSpeed;
    p_.body.setGravity(false);
    if (GameObject* front = world_.engine().find("trforward")) f_.front = front->getComponent<PlayerTriggerCollider>();
    // The bird always flies forward.
    b.translate(forward * speed * dt, Space::Self);
    if (busy()) return;
    if (y > 0.8f) p_.animation.setPose(BirdPose::FlapHard);
    if (y > 0) {
        b.translate(Vec3::up() * speed * 0.8f * dt * y, Space::Self);
        b.translate(forward * speed * dt * y * 0.2f, Space::Self);
    } else if (y < -0.2f) {
        p_.animation.setPose(BirdPose::Dive);
        b.translate(-Vec3::up() * speed * 0.9f * dt * -y, Space::Self);
        Vec3 v = p_.body.velocity();
        p_.body.setVelocity({v.x, speed * -0.17f, v.z});
        b.translate(forward * speed * dt * -y * 0.2f, Space::Self);
    }
}

void BirdSteering::moveWalking(float dt, Vec3 forward) {
    float y = world_.manager()->JoyPos.y;
    float speed = f_.runSpeed;
    float focus = f_.speedFocus;
    Vec3 vel = Vec3::zero();
    p_.body.setGravity(true);
    if (y > 0.8f) {
        p_.animation.setPose(BirdPose::Run);
        vel += forward * speed * dt * y * focus;
    } else if (y > 0 && y < 0.8f) {
        p_.animation.setPose(BirdPose::Walk);
        vel += forward * speed * dt * y * focus / 1.5f;
    } else if (y < 0) {
        p_.animation.setPose(BirdPose::Step);
        // Backwards at a third of the speed.
        vel += forward * speed * dt * y / 3 * focus;
    }
    ran(dt, vel != Vec3::zero());
    p_.body.transform()->translate(vel, Space::Self);
}

void BirdSteering::ran(float step, bool moved) {
    if (moved) XPforRun_ += step;
    if (XPforRun_ <= 1) return;
    XPforRun_ = 0;
    if (GameManager* m = world_.manager()) m->playerInfo.addXP(kRunXP);
}

}  // namespace bl
