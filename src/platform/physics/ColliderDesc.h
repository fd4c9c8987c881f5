#pragma once

#include <string>
#include <vector>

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
    // The tags of the other side that someone on this collider's side reacts to in trigger
    // reports: any, or only `heardTags` (none: no one listens). A pair with a trigger is tested
    // only when one side hears the other's tag.
    bool hearsAnyTag = true;
    std::vector<std::string> heardTags;
    // Handed back untouched in contact events and ray hits.
    void* owner = nullptr;
    // Group id: colliders that share a non-null group never touch or report each other.
    void* bodyOwner = nullptr;
};

}  // namespace bl
