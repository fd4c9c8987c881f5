#include "player/BirdFlight.h"

#include <algorithm>

#include "flow/GameManager.h"
#include "platform/core/Engine.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/view/TrailRenderer.h"
#include "player/PlayerController.h"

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

void BirdFlight::findBody() {
    GameObject* body = bird_.player.get();
    rbpl_ = body ? body->getComponent<Rigidbody>() : nullptr;
}

void BirdFlight::findFallAndTrail() {
    GameObject* body = bird_.player.get();
    trail_ = body ? body->getComponent<TrailRenderer>() : nullptr;
    GameObject* pl = bird_.manager() ? bird_.manager()->PL.get() : nullptr;
    rigidbody_GM_PL_ = pl ? pl->getComponent<Rigidbody>() : nullptr;
}

void BirdFlight::start() {
    float halfHeight = 0.45f;
    GameObject* body = bird_.player.get();
    if (auto* capsule = body ? body->getComponent<CapsuleCollider>() : nullptr) halfHeight = capsule->height / 2;
    guard_.bind(bird_.engine(), rbpl_.get(), halfHeight);
    guard_.edgeMargin = bird_.worldEdgeMargin;
    guard_.ceiling = bird_.flightCeiling;
}

void BirdFlight::update() {
    checkFalling();
    countTurbo();
    showDownButton();
}

void BirdFlight::checkFalling() {
    // A bird that chose to land keeps coming down instead of taking off again.
    if (bird_.playerType != PlayerType::Ground || landing_ || !fallingFast()) return;
    // A bird that came down on a slope and slides on it stays down.
    if (Transform* b = bird_.body(); b && guard_.grounded(b->position(), kSlopeReach)) return;
    fly();
    Vec3 v = bodyVelocity();
    setBodyVelocity({v.x, -0.5f, v.z});
}

void BirdFlight::countTurbo() {
    if (!bird_.isTurbo) return;
    // Real time: a turbo keeps counting down through a pause.
    bird_.timeTurbo -= bird_.engine().time().unscaledDeltaTime;
    bool running = bird_.timeTurbo > 0;
    if (TrailRenderer* trail = trail_.get()) trail->emitting = running;
    PlayerController::show(bird_.TurboBottom, running);
    if (running) {
        bird_.runSpeed_multiplier = kTurboMultiplier;
    } else {
        bird_.runSpeed_multiplier = bird_.baseRunMultiplier();
        bird_.isTurbo = false;
    }
}

void BirdFlight::showDownButton() {
    Transform* b = bird_.body();
    if (!b) return;
    // A walking bird has nothing to dive from: the button goes with the landing.
    PlayerController::show(bird_.btnDown, b->position().y <= kDownButtonHeight && bird_.playerType == PlayerType::Bird);
}

void BirdFlight::fly() {
    bird_.playerType = PlayerType::Bird;
    bird_.runSpeed_multiplier = bird_.baseRunMultiplier();
    bird_.setPose(BirdPose::Soar);
    PlayerController::show(bird_.btnTurbo, true);
    PlayerController::show(bird_.btnFly, false);
    bird_.isGround = false;
}

void BirdFlight::land() {
    bird_.playerType = PlayerType::Ground;
    bird_.setPose(BirdPose::Land);
    bird_.runSpeed_multiplier = bird_.baseRunMultiplier();
    bird_.isGround = true;
    PlayerController::show(bird_.btnTurbo, false);
    // Pressed, or the ground touched: landing is no longer on offer, though the bird may still
    // be coming down.
    PlayerController::show(bird_.btnGRND, false);
    if (Transform* b = bird_.body()) {
        b->setEulerAngles({0, b->eulerAngles().y, 0});
        landing_ = !guard_.grounded(b->position(), kStandingReach);
    }
}

void BirdFlight::turbo() {
    if (bird_.playerType != PlayerType::Bird || bird_.isTurbo || bird_.energyCurrent < 15) return;
    bird_.energyCurrent -= 10;
    bird_.timeTurbo = bird_.timeTurboMax;
    bird_.isTurbo = true;
}

// Guards whatever moved the body since the last step: this step's flight or walk, and the
// physics' own fall in the last simulation.
void BirdFlight::keepInWorld(Transform& b) {
    Vec3 from = guarded_ ? lastSafe_ : b.position();
    bool descending = b.position().y < from.y - 1e-4f;
    BodyGuard::Contact contact = guard_.guard(b, from);
    if (contact.met) {
        // The body stops against what it met instead of pressing on into it.
        Vec3 v = bodyVelocity();
        float into = dot(v, contact.normal);
        if (into < 0) setBodyVelocity(v - contact.normal * into);
    }
    // A flying bird that comes down onto the ground lands on it; flying level or climbing
    // along a slope it skims over it.
    if (bird_.playerType == PlayerType::Bird && contact.ground && descending && bird_.inPlay()) bird_.Ground();
    comeDown(b, contact);
    if (Rigidbody* rb = rbpl_.get()) {
        float dt = bird_.engine().time().deltaTime;
        guard_.limitFall(b, *rb, dt);
        guard_.limitToEdge(b, *rb, dt);
    }
    lastSafe_ = b.position();
    guarded_ = true;
}

void BirdFlight::comeDown(Transform& b, const BodyGuard::Contact& contact) {
    if (!landing_) return;
    if (bird_.playerType != PlayerType::Ground) {
        landing_ = false;
        return;
    }
    // Down means standing on the ground, where it touched down gently.
    if (contact.ground || guard_.grounded(b.position(), kStandingReach)) {
        landing_ = false;
        Vec3 v = bodyVelocity();
        setBodyVelocity({v.x, std::max(v.y, 0.0f), v.z});
        return;
    }
    // Straight down where LAND was pressed: fast from high up, gently at the end.
    setBodyVelocity({0, -descentSpeed(b.position()), 0});
}

float BirdFlight::descentSpeed(Vec3 feet) const {
    float most = bird_.landingSpeed;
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

Vec3 BirdFlight::bodyVelocity() const {
    Rigidbody* rb = rbpl_.get();
    return rb ? rb->velocity() : Vec3{};
}

void BirdFlight::setBodyVelocity(Vec3 v) {
    if (Rigidbody* rb = rbpl_.get()) rb->setVelocity(v);
}

void BirdFlight::setGravity(bool on) {
    if (Rigidbody* rb = rbpl_.get()) rb->useGravity = on;
}

}  // namespace bl
