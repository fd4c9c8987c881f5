#pragma once

#include <string>

#include "platform/math/Quat.h"
#include "platform/physics/ShapeDesc.h"

namespace bl {

// Everything the world needs to know about one collider.
struct ColliderDesc {
    ShapeDesc shape;
    // Placement of the shape in its owner's frame: the body's object, or the static pose.
    Vec3 center;
    Quat rotation;
    bool isTrigger = false;
    bool enabled = true;
    int layer = 0;  // 0..31
    std::string tag;
    // Handed back untouched in contact events and ray hits.
    void* owner = nullptr;
    // Group id: colliders that share a non-null group never touch or report each other.
    void* bodyOwner = nullptr;
};

}  // namespace bl
