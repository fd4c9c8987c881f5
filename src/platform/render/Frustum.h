#pragma once
// The six planes of a camera's view volume, for dropping what cannot be seen before drawing.

#include <array>

#include "platform/math/Mat4.h"

namespace bl {

class Frustum {
public:
    Frustum() = default;
    explicit Frustum(const Mat4& viewProjection);

    bool sphereVisible(Vec3 centre, float radius) const;
    bool boxVisible(Vec3 lo, Vec3 hi) const;

private:
    struct Plane {
        Vec3 normal;  // points into the volume
        float d = 0;
    };
    std::array<Plane, 6> planes_{};
};

}  // namespace bl
