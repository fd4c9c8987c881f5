#pragma once

#include <optional>

#include "platform/physics/Pose.h"

namespace bl {

// A rigid body. Its colliders are added to it afterwards.
struct BodyDesc {
    Pose pose;
    float mass = 1.0f;
    bool isKinematic = false;
    // In the body's own frame; unset means the volume centre of its solid colliders.
    std::optional<Vec3> centerOfMass;
    bool useGravity = true;
    // Drag: the velocity shrinks by 1 / (1 + drag * dt) each step.
    float drag = 0.0f;
    float angularDrag = 0.05f;
    // Rotation about these world axes is locked (animals keep x and z locked so they never tip).
    bool freezeRotationX = false;
    bool freezeRotationY = false;
    bool freezeRotationZ = false;
    // Held on the heightfields by a height test after each step instead of by contacts with
    // them: the lowest point of its solid colliders never sinks below the ground under its
    // origin. For upright walkers that game code moves and keeps on the ground; such a body
    // reports no collisions with the ground.
    bool walksOnTerrain = false;
    void* owner = nullptr;
};

}  // namespace bl
