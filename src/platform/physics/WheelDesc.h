#pragma once

#include "platform/math/Vec.h"

namespace bl {

// One wheel of a car. The wheel hangs below `position` by up to `suspensionRestLength`.
struct WheelDesc {
    Vec3 position;  // top of the suspension, in the chassis object's frame
    float radius = 0.4f;
    float suspensionRestLength = 0.3f;
    float stiffness = 35000.0f;  // spring, N/m
    float damper = 4500.0f;      // N s/m
    float grip = 10.5f;          // friction slip: how hard the tyre may push before sliding
    void* owner = nullptr;
};

}  // namespace bl
