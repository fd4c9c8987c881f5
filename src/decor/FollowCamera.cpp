#include "decor/FollowCamera.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody.h"
#include "platform/settings/Settings.h"
#include "platform/terrain/Terrain.h"
#include "platform/view/CameraView.h"

namespace bl {

namespace {

// Further than this in one frame (a respawn, a scene cut) the camera jumps instead of sweeping.
constexpr float kSnapDistance = 60;
// The aim's smoothing time as a share of the position's.
constexpr float kAimLag = 0.3f;
// The aim stays this far above the ground, so the camera never looks into a slope ahead.
constexpr float kAimClearance = 0.3f;
// The ray looks past at most this many bodies.
constexpr int kMostPassed = 4;
// How far in front of what blocks the view a pulled-in camera stays.
constexpr float kWallGap = 0.3f;
// Moved less than this in a frame, the bird's path gives no direction.
constexpr float kStill = 1e-3f;
// Faster than this (units a second) the bird jumped rather than flew: no lead for it.
constexpr float kFastestFlight = 60;
// Near the world's edge the end of the ground is kept at least this share of the half picture
// below its middle, and the view looks down for it no further than this many degrees.
constexpr float kEdgeInPicture = 0.4f;
constexpr float kEdgePitch = 50;

}  // namespace

Vec3 FollowCamera::levelHeading(Vec3 forward, Vec3 previous) {
    Vec3 flat{forward.x, 0, forward.z};
    return flat.length() > 0.05f ? flat.normalized() : previous;
}

Vec3 FollowCamera::turnToward(Vec3 from, Vec3 to, float maxAngle) {
    float a = std::atan2(from.x, from.z);
    constexpr float kHalfTurn = std::numbers::pi_v<float>;
    float turn = std::remainder(std::atan2(to.x, to.z) - a, 2 * kHalfTurn);
    if (std::abs(turn) <= maxAngle) return to;
    // A half turn could go either way: always clockwise, so it never hesitates between them.
    if (turn < -kHalfTurn + 1e-4f) turn = kHalfTurn;
    a += std::copysign(maxAngle, turn);
    return {std::sin(a), 0, std::cos(a)};
}

float FollowCamera::rigDrop() const { return std::atan2(height * zoom_ - lookHeight, distance * zoom_ + lookAhead); }

float FollowCamera::flightTilt(float climb, float altitude, float groundAhead) const {
    float pathPitch = std::asin(std::clamp(climb, -1.0f, 1.0f));
    float above = std::max(altitude, 0.0f);
    float down = rigDrop() - pathPitch * flightPitch;
    if (groundSight > 0) down += std::atan(above / groundSight);
    down = std::clamp(down, -maxClimbPitch * kDegToRad, maxPitch * kDegToRad);
    // Past the edge there is no horizon to keep, only sky: the ground before it matters more.
    float toEdge = std::atan(above / std::max(groundAhead, 1e-3f)) - kEdgeInPicture * halfFov_ * kDegToRad;
    down = std::max(down, std::min(toEdge, kEdgePitch * kDegToRad));
    return rigDrop() - down;
}

float FollowCamera::edgeAhead(Vec3 p, Vec3 heading, Vec3 centre, float size) {
    float half = size / 2;
    auto along = [half](float from, float centre, float step) {
        if (std::abs(step) < 1e-6f) return kNoEdge;
        return (centre + std::copysign(half, step) - from) / step;
    };
    if (std::max(std::abs(p.x - centre.x), std::abs(p.z - centre.z)) >= half) return 0;
    return std::min(along(p.x, centre.x, heading.x), along(p.z, centre.z, heading.z));
}

FollowCamera::Frame FollowCamera::desiredFrame(Vec3 position, Vec3 heading, float tilt) const {
    // The rig turns as one about the bird, so the bird keeps its place in the picture.
    Vec3 along = heading * std::cos(tilt) + Vec3::up() * std::sin(tilt);
    Vec3 lift = Vec3::up() * std::cos(tilt) - heading * std::sin(tilt);
    Frame f;
    f.position = position - along * distance * zoom_ + lift * height * zoom_;
    f.lookAt = position + along * lookAhead + lift * lookHeight;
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
    if (const CameraView* view = getComponent<CameraView>()) halfFov_ = view->fov / 2;
    if (const Transform* t = target.get()) {
        targetBody_ = t->gameObject().getComponent<Rigidbody>();
        lastTarget_ = t->position();
    }
}

bool FollowCamera::isCar(const Collider& c) {
    const GameObject& o = c.gameObject();
    const Rigidbody* body = c.attachedRigidbody();
    const GameObject& owner = body ? body->gameObject() : o;
    return o.compareTag("car") || o.compareTag("Auto") || owner.compareTag("car") || owner.compareTag("Auto");
}

FollowCamera::Frame FollowCamera::unblocked(Frame f, Vec3 eye) const {
    PhysicsSystem* physics = engine().findSystem<PhysicsSystem>();
    Vec3 back = f.position - eye;
    float length = back.length();
    if (!physics || length < 1e-3f) return f;
    Vec3 dir = back / length;
    float from = 0;
    const Rigidbody* passed = targetBody_.get();
    for (int i = 0; i < kMostPassed && from < length; ++i) {
        auto hit = physics->raycast(eye + dir * from, dir, length - from, LayerMatrix::kAllLayers, passed);
        if (!hit) break;
        // Animals and other bodies come and go: pulling in for each would make the camera
        // jump at the bird; the obstruction fade draws them faint instead. Walls, rocks,
        // trees and hills stay, and the camera keeps in front of them; so it does of a car,
        // which would otherwise drive through it.
        passed = hit->collider ? hit->collider->attachedRigidbody() : nullptr;
        if (!passed || isCar(*hit->collider)) {
            f.position = eye + dir * std::max(0.0f, from + hit->distance - kWallGap);
            break;
        }
        // On from where the body was met, leaving it out: a ray that starts inside it meets it.
        from += hit->distance;
    }
    return f;
}

float FollowCamera::groundAt(Vec3 p) const {
    const Terrain* t = terrain_.get();
    return t ? t->heightAt(p.x, p.z) : -std::numeric_limits<float>::infinity();
}

float FollowCamera::tiltOver(Vec3 position, float climb, float altitude) const {
    // With no terrain under it the bird counts as flying, at no height to look down from.
    const Terrain* ground = terrain_.get();
    if (!ground) return flightTilt(climb, 0);
    Vec3 camera = position - heading_ * distance * zoom_;
    // The outskirts carry the drawn ground on past the playable square.
    float drawn = ground->size + 2 * ground->outskirts;
    return flightTilt(climb, altitude, edgeAhead(camera, heading_, ground->transform().position(), drawn));
}

FollowCamera::Frame FollowCamera::clear(Frame f) const {
    f.position = aboveGround(f.position, groundAt(f.position), groundClearance);
    f.lookAt = aboveGround(f.lookAt, groundAt(f.lookAt), kAimClearance);
    return f;
}

void FollowCamera::lateUpdate() {
    const Transform* t = target.get();
    if (!t) return;
    zoom_ = engine().system<Settings>().values().cameraDistance;
    Vec3 position = t->position(), forward = t->forward();
    float altitude = position.y - groundAt(position);
    bool flying = altitude > flyHeight;
    // In flight the camera follows the path, which a looping bird's nose does not show.
    Vec3 path = position - lastTarget_;
    lastTarget_ = position;
    if (flying && path.length() > kStill && path.length() < kSnapDistance) forward = path.normalized();
    float dt = engine().time().deltaTime;
    // Over the top of a loop the path's level direction turns right round: the camera swings
    // round the bird after it instead of cutting through it.
    Vec3 heading = levelHeading(forward, heading_);
    bool jumped = !placed_ || path.length() >= kSnapDistance;
    heading_ = jumped ? heading : turnToward(heading_, heading, std::max(dt, 0.0f) * turnRate * kDegToRad);
    float tilt = flying ? tiltOver(position, forward.y, altitude) : 0;
    // The ray starts on the bird: the aim ahead of it can be inside a slope or an animal, and a
    // ray from there would pull the camera under the ground.
    Vec3 eye = position + Vec3::up() * lookHeight;
    Frame want = unblocked(clear(desiredFrame(position, heading_, tilt)), eye);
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
        current_ = unblocked(clear(current_), eye);
    }
    transform().setPosition(current_.position);
    Vec3 view = current_.lookAt - current_.position;
    if (view.length() > 1e-4f) transform().setRotation(Quat::lookRotation(view));
}

}  // namespace bl
