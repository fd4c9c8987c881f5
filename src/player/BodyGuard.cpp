#include "player/BodyGuard.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody.h"
#include "platform/terrain/Terrain.h"

namespace bl {

namespace {

// A move longer than this in one physics step is a teleport (a respawn, a test), not a flight.
constexpr float kTeleport = 5;
// The terrain collider is flat triangles, the height lookup bilinear: they differ by this much.
constexpr float kTerrainTolerance = 0.05f;
// Steeper than this a surface is a wall to slide along, not ground to land on.
constexpr float kGroundNormalY = 0.6f;
// Closer than this to the world's edge (at most a quarter of the way in) a flying bird is
// turned back in.
constexpr float kTurnZone = 25;

bool finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

void BodyGuard::bind(Engine& engine, Rigidbody* self, float halfHeight) {
    terrain_ = engine.findObjectOfType<Terrain>();
    self_ = self;
    physics_ = engine.findSystem<PhysicsSystem>();
    halfHeight_ = halfHeight;
}

std::optional<float> BodyGuard::terrainHeight(float x, float z) const {
    const Terrain* t = terrain_.get();
    if (!t || !std::isfinite(x) || !std::isfinite(z)) return std::nullopt;
    return t->heightAt(x, z);
}

Vec3 BodyGuard::inside(Vec3 p) const {
    const Terrain* t = terrain_.get();
    if (!t) return p;
    Vec3 c = t->transform().position();
    float half = std::max(0.0f, t->size / 2 - edgeMargin);
    return {std::clamp(p.x, c.x - half, c.x + half), std::min(p.y, c.y + ceiling), std::clamp(p.z, c.z - half, c.z + half)};
}

Vec3 BodyGuard::wayBack(Vec3 p) const {
    const Terrain* t = terrain_.get();
    if (!t) return {};
    Vec3 c = t->transform().position();
    float half = t->size / 2 - edgeMargin;
    if (std::max(std::abs(p.x - c.x), std::abs(p.z - c.z)) < half - std::min(kTurnZone, half / 4)) return {};
    Vec3 back{c.x - p.x, 0, c.z - p.z};
    return back.length() > 1e-3f ? back.normalized() : Vec3{};
}

std::optional<Vec3> BodyGuard::sweep(Vec3 from, Vec3 to, Contact& contact) const {
    if (!physics_) return std::nullopt;
    Vec3 lift = Vec3::up() * halfHeight_;
    Vec3 move = to - from;
    float length = move.length();
    if (length < 1e-5f || length > kTeleport) return std::nullopt;
    Vec3 dir = move / length;
    auto hit = physics_->raycast(from + lift, dir, length + halfHeight_, LayerMatrix::kAllLayers, self_.get());
    if (!hit) return std::nullopt;
    contact.met = true;
    contact.normal = hit->normal;
    contact.ground = hit->normal.y > kGroundNormalY;
    float allowed = std::max(0.0f, hit->distance - halfHeight_);
    Vec3 rest = dir * (length - allowed);
    // What is left of the move runs along the surface instead of into it.
    Vec3 slide = rest - hit->normal * dot(rest, hit->normal);
    return from + dir * allowed + slide;
}

BodyGuard::Contact BodyGuard::guard(Transform& body, Vec3 from) {
    Contact contact;
    Vec3 to = body.position();
    if (!finite(to)) to = finite(from) ? from : Vec3{};
    to = inside(to);
    if (finite(from)) {
        if (auto stop = sweep(from, to, contact)) to = inside(*stop);
    }
    if (auto h = terrainHeight(to.x, to.z); h && to.y < *h - kTerrainTolerance) {
        to.y = *h;
        contact.met = contact.ground = true;
        contact.normal = Vec3::up();
    }
    if (to != body.position()) body.setPosition(to);
    return contact;
}

std::optional<float> BodyGuard::groundUnder(Vec3 feet, float reach) const {
    std::optional<float> ground;
    if (auto h = terrainHeight(feet.x, feet.z); h && feet.y - *h <= reach) ground = *h;
    if (!physics_) return ground;
    auto hit = physics_->raycast(feet + Vec3::up() * halfHeight_, -Vec3::up(), halfHeight_ + reach, LayerMatrix::kAllLayers,
                                 self_.get());
    if (hit && hit->normal.y > kGroundNormalY) ground = std::max(ground.value_or(hit->point.y), hit->point.y);
    return ground;
}

bool BodyGuard::grounded(Vec3 feet, float reach) const { return groundUnder(feet, reach).has_value(); }

void BodyGuard::limitFall(const Transform& body, Rigidbody& rb, float dt) const {
    Vec3 v = rb.velocity();
    if (v.y >= 0 || dt <= 0) return;
    // The physics adds this step's gravity to the velocity before it moves the body.
    float gravity = rb.useGravity ? -9.81f * dt : 0.0f;
    float drop = -(v.y + gravity) * dt;
    Vec3 feet = body.position();
    auto ground = groundUnder(feet, drop + kTerrainTolerance);
    if (!ground || feet.y - drop >= *ground) return;
    rb.setVelocity({v.x, std::min(0.0f, (*ground - feet.y) / dt) - gravity, v.z});
}

void BodyGuard::limitToEdge(const Transform& body, Rigidbody& rb, float dt) const {
    if (dt <= 0) return;
    Vec3 v = rb.velocity();
    Vec3 at = body.position();
    Vec3 next = at + Vec3{v.x, 0, v.z} * dt;
    Vec3 within = inside(next);
    if (within.x == next.x && within.z == next.z) return;
    Vec3 allowed = (within - at) / dt;
    rb.setVelocity({allowed.x, v.y, allowed.z});
}

}  // namespace bl
