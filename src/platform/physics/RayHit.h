#pragma once

#include <string>

#include "platform/math/Vec.h"
#include "platform/physics/PhysicsId.h"

namespace bl {

// The nearest solid collider along a ray.
struct RayHit {
    ColliderId collider;
    void* owner = nullptr;
    void* bodyOwner = nullptr;
    std::string tag;
    int layer = 0;
    Vec3 point;
    Vec3 normal;
    float distance = 0.0f;
};

}  // namespace bl
