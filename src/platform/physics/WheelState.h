#pragma once

#include "platform/physics/Pose.h"

namespace bl {

// What a wheel did during the last step.
struct WheelState {
    bool grounded = false;
    Vec3 contactPoint;
    Vec3 contactNormal;
    float rpm = 0.0f;              // positive while rolling forwards
    float suspensionLength = 0.0f;
    Pose pose;                     // wheel centre and orientation, for drawing
};

}  // namespace bl
