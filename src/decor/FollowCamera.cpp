#include "decor/FollowCamera.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/Engine.h"
#include "platform/terrain/Terrain.h"

namespace bl {

namespace {

// Further than this in one frame (a respawn, a scene cut) the camera jumps instead of sweeping.
constexpr float kSnapDistance = 60;
// The aim's smoothing time as a share of the position's.
constexpr float kAimLag = 0.3f;

}  // namespace

Vec3 FollowCamera::levelHeading(Vec3 forward, Vec3 previous) {
    Vec3 flat{forward.x, 0, forward.z};
    return flat.length() > 0.05f ? flat.normalized() : previous;
}

FollowCamera::Frame FollowCamera::desiredFrame(Vec3 position, Vec3 forward, Vec3 heading, bool flying) const {
    Vec3 along = heading;
    if (flying) {
        float limit = maxPitch * kDegToRad;
        float pitch = std::clamp(std::asin(std::clamp(forward.normalized().y, -1.0f, 1.0f)) * flightPitch, -limit, limit);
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
    heading_ = levelHeading(forward, heading_);
    bool flying = position.y - groundAt(position) > flyHeight;
    Frame want = clear(desiredFrame(position, forward, heading_, flying));
    if (!placed_ || bl::distance(want.position, current_.position) > kSnapDistance) {
        current_ = want;
        placed_ = true;
    } else {
        float dt = engine().time().deltaTime;
        // The aim follows faster than the body, so the bird stays near the middle of the
        // picture while the camera swings after it.
        current_.position = lerp(current_.position, want.position, easing(dt, smoothing));
        current_.lookAt = lerp(current_.lookAt, want.lookAt, easing(dt, smoothing * kAimLag));
        current_ = clear(current_);
    }
    transform().setPosition(current_.position);
    Vec3 view = current_.lookAt - current_.position;
    if (view.length() > 1e-4f) transform().setRotation(Quat::lookRotation(view));
}

}  // namespace bl
