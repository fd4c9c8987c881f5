#pragma once

#include <cstdint>

namespace bl {

class Body;
class PhysCollider;

enum class Mobility : uint8_t { Static, Kinematic, Dynamic };

// What the broadphase filter and the contact scan need of one Bullet object. Each Bullet object
// of the world points at one of these through its user pointer.
struct ObjectInfo {
    Body* body = nullptr;          // the body the object belongs to, if any
    PhysCollider* collider = nullptr;  // set when the object is one collider; null for a body's compound
    void* bodyOwner = nullptr;
    uint32_t layers = 0;           // one bit per layer of the colliders it holds
    uint64_t tags = ~0ull;         // one bit per tag of its colliders (see TagBits)
    uint64_t hears = ~0ull;        // the tags its colliders' listeners react to in trigger reports
    Mobility mobility = Mobility::Static;
    bool trigger = false;
    bool walker = false;  // a body held on the ground by the world's height test
    bool ground = false;  // a static heightfield
};

}  // namespace bl
