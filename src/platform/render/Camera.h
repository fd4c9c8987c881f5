#pragma once
// A perspective camera placed like any object: position and rotation, looking along its +z.

#include "platform/math/Mat4.h"

namespace bl {

struct Camera {
    Vec3 position;
    Quat rotation;
    float fovY = 60.0f;  // vertical, degrees
    float nearPlane = 0.3f;
    float farPlane = 1000.0f;

    Mat4 view() const { return Mat4::view(position, rotation); }
    Mat4 projection(float aspect) const {
        return Mat4::perspective(fovY, aspect, nearPlane, farPlane);
    }
    Mat4 viewProjection(float aspect) const { return projection(aspect) * view(); }
    // A camera at `eye` that looks at `target`.
    static Camera lookingAt(Vec3 eye, Vec3 target, float fovY = 60.0f) {
        Camera c;
        c.position = eye;
        c.rotation = Quat::lookRotation(target - eye);
        c.fovY = fovY;
        return c;
    }
};

}  // namespace bl
