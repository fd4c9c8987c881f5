#include "platform/render/Frustum.h"

#include <cmath>

namespace bl {

Frustum::Frustum(const Mat4& m) {
    // Each plane is the last row of the matrix plus or minus one of the others.
    for (int i = 0; i < 6; ++i) {
        int row = i / 2;
        float sign = (i % 2 == 0) ? 1.0f : -1.0f;
        Vec3 n{m.at(3, 0) + sign * m.at(row, 0), m.at(3, 1) + sign * m.at(row, 1),
               m.at(3, 2) + sign * m.at(row, 2)};
        float d = m.at(3, 3) + sign * m.at(row, 3);
        float len = n.length();
        if (len > 0) {
            n = n / len;
            d /= len;
        }
        planes_[i] = {n, d};
    }
}

bool Frustum::sphereVisible(Vec3 c, float radius) const {
    for (const Plane& p : planes_)
        if (dot(p.normal, c) + p.d < -radius) return false;
    return true;
}

bool Frustum::boxVisible(Vec3 lo, Vec3 hi) const {
    for (const Plane& p : planes_) {
        // The corner furthest along the plane's normal decides.
        Vec3 far{p.normal.x >= 0 ? hi.x : lo.x, p.normal.y >= 0 ? hi.y : lo.y, p.normal.z >= 0 ? hi.z : lo.z};
        if (dot(p.normal, far) + p.d < 0) return false;
    }
    return true;
}

}  // namespace bl
