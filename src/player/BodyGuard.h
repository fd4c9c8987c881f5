#pragma once
// Keeps the bird's body in the world whatever moved it (its own flight, the physics, a fall):
// a move that would pass through the ground or a solid collider ends where it meets it and
// slides along it, a body below the terrain is set back on it, and the world has an edge and a
// ceiling that the bird cannot pass.

#include <optional>

#include "platform/core/Ref.h"
#include "platform/math/Vec.h"

namespace bl {

class Engine;
class PhysicsSystem;
class Rigidbody;
class Terrain;
class Transform;

class BodyGuard {
public:
    // What the last guarded move met.
    struct Contact {
        bool met = false;     // something stopped or lifted the body
        bool ground = false;  // and it faces up: ground the bird can stand on
        Vec3 normal;
    };

    // Finds the terrain and the physics; `self` is the body whose own colliders never block it.
    void bind(Engine& engine, Rigidbody* self, float halfHeight);

    // Guards the body's move from `from` to where it is now, and puts it where the move ends.
    Contact guard(Transform& body, Vec3 from);
    // Slows the body's fall so that the next physics step of `dt` seconds ends on the ground
    // under it at the latest, instead of in it.
    void limitFall(const Transform& body, Rigidbody& rb, float dt) const;
    // Slows the body's level motion so that the next physics step of `dt` seconds ends inside
    // the world's edge at the latest.
    void limitToEdge(const Transform& body, Rigidbody& rb, float dt) const;
    // True when the feet at `feet` stand on something within `reach` below them.
    bool grounded(Vec3 feet, float reach) const;
    // The terrain height under (x, z), or nothing without a terrain.
    std::optional<float> terrainHeight(float x, float z) const;
    // Near the world's edge, the level direction back towards its middle; zero well inside.
    Vec3 wayBack(Vec3 p) const;
    // `p` inside the world's edge and under its ceiling.
    Vec3 inside(Vec3 p) const;

    float edgeMargin = 8;  // how far inside the terrain's edge the bird must stay
    float ceiling = 160;   // the highest the bird may fly above the terrain's base

private:
    std::optional<Vec3> sweep(Vec3 from, Vec3 to, Contact& contact) const;
    // The highest ground under the feet within `reach` below them.
    std::optional<float> groundUnder(Vec3 feet, float reach) const;

    Ref<Terrain> terrain_;
    Ref<Rigidbody> self_;
    PhysicsSystem* physics_ = nullptr;
    float halfHeight_ = 0.45f;
};

}  // namespace bl
