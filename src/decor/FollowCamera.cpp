#include "decor/FollowCamera.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/Engine.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody.h"
#include "platform/terrain/Terrain.h"

namespace bl {

namespace {

// Further than this in one frame (a respawn, a scene cut) the camera jumps instead of sweeping.
constexpr float kSnapDistance = 60;
// The aim's smoothing time as a share of the position's.
constexpr float kAimLag = 0.3f;
// How far in front of what blocks the view a pulled-in camera stays.
constexpr float kWallGap = 0.3f;
// Moved less than this in a frame, the bird's path gives no direction.
constexpr float kStill = 1e-3f;
// Faster than this (units a second) the bird jumped rather than flew: no lead for it.
constexpr float kFastestFlight = 60;

}  // namespace

Vec3 FollowCamera::levelHeading(Vec3 forward, Vec3 previous) {
    Vec3 flat{forward.x, 0, forward.z};
    return flat.length() > 0.05f ? flat.normalized() : previous;
}

FollowCamera::Frame FollowCamera::desiredFrame(Vec3 position, Vec3 forward, Vec3 heading, bool flying) const {
    Vec3 along = heading;
    if (flying) {
        float down = maxPitch * kDegToRad, up = maxClimbPitch * kDegToRad;
        float pitch = std::clamp(std::asin(std::clamp(forward.normalized().y, -1.0f, 1.0f)) * flightPitch, -down, up);
        along = heading * std::cos(pitch) + Vec3::up() * std::sin(pitch);
    }
    Frame f;
    f.position = position - along * distance + Vec3::up() * height;
    f.lookAt = position + along * lookAhead + Vec3::up() * lookHeight;
    return f;
}

float FollowCamera::easing(float dt, float smoothing) {
    if (smoothing <= 0) return 1;
    if (dt <= 0) return 0;
    return 1 - std::exp(-dt / smoothing);
}

Vec3 FollowCamera::aboveGround(Vec3 p, float ground, float clearance) {
    return {p.x, std::max(p.y, ground + clearance), p.z};
}

void FollowCamera::start() {
    if (!target) {
        if (GameObject* player = engine().findWithTag("Player")) target = &player->transform();
    }
    terrain_ = engine().findObjectOfType<Terrain>();
    if (const Transform* t = target.get()) {
        targetBody_ = t->gameObject().getComponent<Rigidbody>();
        lastTarget_ = t->position();
    }
}

FollowCamera::Frame FollowCamera::unblocked(Frame f) const {
    PhysicsSystem* physics = engine().findSystem<PhysicsSystem>();
    Vec3 back = f.position - f.lookAt;
    float length = back.length();
    if (!physics || length < 1e-3f) return f;
    if (auto hit = physics->raycast(f.lookAt, back, length, LayerMatrix::kAllLayers, targetBody_.get()))
        f.position = f.lookAt + back / length * std::max(0.0f, hit->distance - kWallGap);
    return f;
}

float FollowCamera::groundAt(Vec3 p) const {
    const Terrain* t = terrain_.get();
    return t ? t->heightAt(p.x, p.z) : -std::numeric_limits<float>::infinity();
}

FollowCamera::Frame FollowCamera::clear(Frame f) const {
    f.position = aboveGround(f.position, groundAt(f.position), groundClearance);
    return f;
}

void FollowCamera::lateUpdate() {
    const Transform* t = target.get();
    if (!t) return;
    Vec3 position = t->position(), forward = t->forward();
    bool flying = position.y - groundAt(position) > flyHeight;
    // In flight the camera follows the path, which a looping bird's nose does not show.
    Vec3 path = position - lastTarget_;
    lastTarget_ = position;
    if (flying && path.length() > kStill && path.length() < kSnapDistance) forward = path.normalized();
    heading_ = levelHeading(forward, heading_);
    Frame want = unblocked(clear(desiredFrame(position, forward, heading_, flying)));
    float dt = engine().time().deltaTime;
    if (!placed_ || bl::distance(want.position, current_.position) > kSnapDistance) {
        current_ = want;
        placed_ = true;
    } else {
        // Easing trails a moving bird by its speed times the smoothing; leading the mark by as
        // much keeps the camera at its distance however fast the bird flies.
        if (dt > 0 && path.length() < kFastestFlight * dt) want.position += path / dt * smoothing;
        // The aim follows faster than the body, so the bird stays near the middle of the
        // picture while the camera swings after it.
        current_.position = lerp(current_.position, want.position, easing(dt, smoothing));
        current_.lookAt = lerp(current_.lookAt, want.lookAt, easing(dt, smoothing * kAimLag));
        current_ = unblocked(clear(current_));
    }
    transform().setPosition(current_.position);
    Vec3 view = current_.lookAt - current_.position;
    if (view.length() > 1e-4f) transform().setRotation(Quat::lookRotation(view));
}

}  // namespace bl
