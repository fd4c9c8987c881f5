#include "player/BirdFlight.h"

#include <algorithm>

#include "flow/GameManager.h"
#include "platform/core/Engine.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/view/TrailRenderer.h"
#include "platform/storage/SaveKeeper.h"
#include "platform/storage/SavedValues.h"
#include "player/BirdAnimation.h"
#include "player/BirdBody.h"
#include "player/BirdVitals.h"
#include "player/BirdWorld.h"

namespace bl {

namespace {

constexpr float kTurboMultiplier = 1.3f;
constexpr float kFallSpeed = -4.0f;
constexpr float kDownButtonHeight = -16.0f;
// Feet this close above something solid stand on it.
constexpr float kStandingReach = 0.15f;
// Feet this close above the ground are on it, if sliding down a slope: no fall to take off from.
constexpr float kSlopeReach = 1.5f;
// A landing by choice comes down at its full speed until this high above the ground, then ever
// slower, and touches down at the gentle speed.
constexpr float kSlowingHeight = 12.0f;
constexpr float kTouchDownSpeed = 2.0f;

}  // namespace

void BirdFlight::findFallAndTrail() {
    GameObject* body = body_.object();
    trail_ = body ? body->getComponent<TrailRenderer>() : nullptr;
    GameObject* pl = world_.manager() ? world_.manager()->PL.get() : nullptr;
    rigidbody_GM_PL_ = pl ? pl->getComponent<Rigidbody>() : nullptr;
}

void BirdFlight::start() {
    f_.runSpeedMultiplier = baseRunMultiplier();
    float halfHeight = 0.45f;
    GameObject* body = body_.object();
    if (auto* capsule = body ? body->getComponent<CapsuleCollider>() : nullptr) halfHeight = capsule->height / 2;
    guard_.bind(world_.engine(), body_.rigidbody(), halfHeight);
    guard_.edgeMargin = f_.worldEdgeMargin;
    guard_.ceiling = f_.flightCeiling;
}

float BirdFlight::baseRunMultiplier() const {
    return static_cast<float>(world_.engine().system<SaveKeeper>().values().getInt("Skill_1_lvl", 0)) / 30 + 0.7f;
}

void BirdFlight::update() {
    checkFalling();
    countTurbo();
    showDownButton();
}

void BirdFlight::checkFalling() {
    // A bird that chose to land keeps coming down instead of taking off again.
    if (f_.mode != PlayerType::Ground || landing_ || !fallingFast()) return;
    // A bird that came down on a slope and slides on it stays down.
    if (Transform* b = body_.transform(); b && guard_.grounded(b->position(), kSlopeReach)) return;
    fly();
    Vec3 v = body_.velocity();
    body_.setVelocity({v.x, -0.5f, v.z});
}

void BirdFlight::countTurbo() {
    if (!f_.isTurbo) return;
    // Real time: a turbo keeps counting down through a pause.
    f_.timeTurbo -= world_.engine().time().unscaledDeltaTime;
    bool running = f_.timeTurbo > 0;
    if (TrailRenderer* trail = trail_.get()) trail->emitting = running;
    BirdWorld::show(f_.turboBottom, running);
    if (running) {
        f_.runSpeedMultiplier = kTurboMultiplier;
    } else {
        f_.runSpeedMultiplier = baseRunMultiplier();
        f_.isTurbo = false;
    }
}

void BirdFlight::showDownButton() {
    Transform* b = body_.transform();
    if (!b) return;
    // A walking bird has nothing to dive from: the button goes with the landing.
    BirdWorld::show(f_.btnDown, b->position().y <= kDownButtonHeight && flying());
}

void BirdFlight::fly() {
    f_.mode = PlayerType::Bird;
    f_.runSpeedMultiplier = baseRunMultiplier();
    animation_.setPose(BirdPose::Soar);
    BirdWorld::show(f_.btnTurbo, true);
    BirdWorld::show(f_.btnFly, false);
    f_.isGround = false;
}

void BirdFlight::land() {
    f_.mode = PlayerType::Ground;
    animation_.setPose(BirdPose::Land);
    f_.runSpeedMultiplier = baseRunMultiplier();
    f_.isGround = true;
    BirdWorld::show(f_.btnTurbo, false);
    // Pressed, or the ground touched: landing is no longer on offer, though the bird may still
    // be coming down.
    BirdWorld::show(f_.btnGRND, false);
    if (Transform* b = body_.transform()) {
        b->setEulerAngles({0, b->eulerAngles().y, 0});
        landing_ = !guard_.grounded(b->position(), kStandingReach);
    }
}

void BirdFlight::turbo() {
    if (!flying() || f_.isTurbo || vitals_.energy() < 15) return;
    vitals_.spendEnergy(10);
    f_.timeTurbo = f_.timeTurboMax;
    f_.isTurbo = true;
}

// Guards whatever moved the body since the last step: this step's flight or walk, and the
// physics' own fall in the last simulation.
void BirdFlight::keepInWorld(Transform& b) {
    Vec3 from = guarded_ ? lastSafe_ : b.position();
    bool descending = b.position().y < from.y - 1e-4f;
    BodyGuard::Contact contact = guard_.guard(b, from);
    if (contact.met) {
        // The body stops against what it met instead of pressing on into it.
        Vec3 v = body_.velocity();
        float into = dot(v, contact.normal);
        if (into < 0) body_.setVelocity(v - contact.normal * into);
    }
    // A flying bird that comes down onto the ground lands on it; flying level or climbing
    // along a slope it skims over it.
    if (flying() && contact.ground && descending && world_.inPlay()) land();
    comeDown(b, contact);
    if (Rigidbody* rb = body_.rigidbody()) {
        float dt = world_.deltaTime();
        guard_.limitFall(b, *rb, dt);
        guard_.limitToEdge(b, *rb, dt);
    }
    lastSafe_ = b.position();
    guarded_ = true;
}

void BirdFlight::comeDown(Transform& b, const BodyGuard::Contact& contact) {
    if (!landing_) return;
    if (f_.mode != PlayerType::Ground) {
        landing_ = false;
        return;
    }
    // Down means standing on the ground, where it touched down gently.
    if (contact.ground || guard_.grounded(b.position(), kStandingReach)) {
        landing_ = false;
        Vec3 v = body_.velocity();
        body_.setVelocity({v.x, std::max(v.y, 0.0f), v.z});
        return;
    }
    // Straight down where LAND was pressed: fast from high up, gently at the end.
    body_.setVelocity({0, -descentSpeed(b.position()), 0});
}

float BirdFlight::descentSpeed(Vec3 feet) const {
    float most = f_.landingSpeed;
    std::optional<float> ground = guard_.terrainHeight(feet.x, feet.z);
    if (!ground) return most;
    float height = feet.y - *ground;
    if (height >= kSlowingHeight) return most;
    float share = std::max(0.0f, height) / kSlowingHeight;
    return kTouchDownSpeed + (most - kTouchDownSpeed) * share * share;
}

bool BirdFlight::fallingFast() const {
    Rigidbody* rb = rigidbody_GM_PL_.get();
    return rb && rb->velocity().y <= kFallSpeed;
}

}  // namespace bl
