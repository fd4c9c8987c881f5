/*
 * Builds rotations from angles, axes or directions, reads angles back and blends between
 * rotations. The formulas rely on unit quaternions, and on q and -q being the same rotation, which
 * is why slerp() and angleBetween() deal with the sign of the dot product. Inputs to asin and acos
 * are kept within range so that rounding cannot produce NaN.
 */
#include "platform/math/Quat.h"

#include <algorithm>
#include <cmath>

namespace bl {

Quat Quat::angleAxis(float degrees, Vec3 axis) {
    Vec3 n = axis.normalized();
    // A quaternion holds half the angle: 90 degrees about +y gives (0, 0.707, 0, 0.707).
    float h = degrees * kDegToRad * 0.5f;
    float s = std::sin(h);
    return {n.x * s, n.y * s, n.z * s, std::cos(h)};
}

Quat Quat::euler(float pitch, float heading, float roll) {
    return angleAxis(heading, Vec3::up()) * angleAxis(pitch, Vec3::right()) *
           angleAxis(roll, Vec3::forward());
}

static float wrap360(float deg) {
    // fmod keeps the sign, so -90 stays -90 and becomes 270 below.
    float r = std::fmod(deg, 360.0f);
    if (r < 0) r += 360.0f;
    // A tiny negative such as -1e-6 rounds to exactly 360 when 360 is added; this brings it back
    // to 0.
    if (r >= 360.0f) r -= 360.0f;
    return r;
}

Vec3 Quat::eulerAngles() const {
    // R = Ry(heading) * Rx(pitch) * Rz(roll); read the matrix entries that isolate each angle.
    Quat q = normalized();
    float r12 = 2 * (q.y * q.z - q.w * q.x);  // = -sin(pitch)
    float pitch = std::asin(std::clamp(-r12, -1.0f, 1.0f));
    float heading, roll;
    // The limit is reached at a pitch of about 89.7 degrees. Beyond it both atan2 arguments
    // approach zero, as each carries the factor cos(pitch).
    if (std::fabs(r12) < 0.99999f) {
        heading = std::atan2(2 * (q.x * q.z + q.w * q.y), 1 - 2 * (q.x * q.x + q.y * q.y));
        roll = std::atan2(2 * (q.x * q.y + q.w * q.z), 1 - 2 * (q.x * q.x + q.z * q.z));
    } else {
        // Gimbal lock: fold the roll into the heading.
        heading = std::atan2(-2 * (q.x * q.z - q.w * q.y), 1 - 2 * (q.y * q.y + q.z * q.z));
        roll = 0;
    }
    return {wrap360(pitch * kRadToDeg), wrap360(heading * kRadToDeg), wrap360(roll * kRadToDeg)};
}

Quat Quat::lookRotation(Vec3 forward, Vec3 up) {
    Vec3 f = forward.normalized();
    if (f.sqrLength() < 1e-12f) return {};
    Vec3 r = cross(up, f);
    // `up` is parallel to the view direction here, so the right axis is taken from +z instead, or
    // is plain right when the view runs along z itself.
    if (r.sqrLength() < 1e-12f) r = cross(Vec3::forward(), f).sqrLength() > 1e-12f
                                        ? cross(Vec3{0, 0, 1}, f) : Vec3::right();
    r = r.normalized();
    Vec3 u = cross(f, r);
    // Columns of the rotation matrix are r, u, f.
    float m00 = r.x, m01 = u.x, m02 = f.x;
    float m10 = r.y, m11 = u.y, m12 = f.y;
    float m20 = r.z, m21 = u.z, m22 = f.z;
    float trace = m00 + m11 + m22;
    Quat q;
    // Each branch divides by four times a component known to be large enough. Looking along -z
    // gives a trace of -1 and m11 = 1, so the y branch runs with s = 4 and yields (0, 1, 0, 0).
    if (trace > 0) {
        float s = std::sqrt(trace + 1.0f) * 2;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.0f + m00 - m11 - m22) * 2;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        float s = std::sqrt(1.0f + m11 - m00 - m22) * 2;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        float s = std::sqrt(1.0f + m22 - m00 - m11) * 2;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.normalized();
}

Quat Quat::slerp(Quat a, Quat b, float t) {
    t = clamp01(t);
    float d = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    // Negating b keeps its rotation but takes the shorter way round.
    if (d < 0) { b = {-b.x, -b.y, -b.z, -b.w}; d = -d; }
    // For nearly equal rotations sin(th) approaches zero, so a normalized linear blend avoids
    // dividing by it.
    if (d > 0.9995f) {
        Quat r{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
               a.w + (b.w - a.w) * t};
        return r.normalized();
    }
    float th = std::acos(d);
    float s = std::sin(th);
    float wa = std::sin((1 - t) * th) / s, wb = std::sin(t * th) / s;
    return {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
}

float angleBetween(Quat a, Quat b) {
    // The dot product is the cosine of half the angle: 0.707 means 45 degrees, doubled to 90.
    float d = std::fabs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w);
    return 2.0f * std::acos(std::min(d, 1.0f)) * kRadToDeg;
}

}  // namespace bl
