#pragma once

#include "platform/math/Quat.h"
#include "platform/math/Vec.h"

namespace bl {

// Position and rotation of an object in world space.
struct Pose {
    Vec3 position;
    Quat rotation;

    bool operator==(const Pose&) const = default;
};

}  // namespace bl
