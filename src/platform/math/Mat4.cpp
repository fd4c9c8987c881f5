/*
 * Builds and applies 4x4 matrices stored column by column: m[0] to m[3] is the first column and
 * m[12] to m[14] the translation. They multiply column vectors, so in a product the right-hand
 * matrix acts first. A default Mat4 is the identity, and the builders rely on that by writing just
 * the elements they need. For a camera, view or lookAt acts before perspective, and project then
 * does the divide by w that transformPoint leaves out.
 */
#include "platform/math/Mat4.h"

#include <cmath>

namespace bl {

Mat4 Mat4::translation(Vec3 t) {
    Mat4 r;
    r.m[12] = t.x;
    r.m[13] = t.y;
    r.m[14] = t.z;
    return r;
}

Mat4 Mat4::scaling(Vec3 s) {
    Mat4 r;
    r.m[0] = s.x;
    r.m[5] = s.y;
    r.m[10] = s.z;
    return r;
}

Mat4 Mat4::rotation(Quat q) {
    Vec3 cx = q * Vec3::right();
    Vec3 cy = q * Vec3::up();
    Vec3 cz = q * Vec3::forward();
    Mat4 r;
    r.m[0] = cx.x; r.m[1] = cx.y; r.m[2] = cx.z;
    r.m[4] = cy.x; r.m[5] = cy.y; r.m[6] = cy.z;
    r.m[8] = cz.x; r.m[9] = cz.y; r.m[10] = cz.z;
    return r;
}

Mat4 Mat4::trs(Vec3 position, Quat rotation, Vec3 scale) {
    Mat4 r = Mat4::rotation(rotation);
    // Scaling the columns of the rotation equals multiplying by a scale matrix on the right, so a
    // point is scaled first, then rotated, then moved, as in Transform::transformPoint.
    for (int row = 0; row < 3; ++row) {
        r.at(row, 0) *= scale.x;
        r.at(row, 1) *= scale.y;
        r.at(row, 2) *= scale.z;
    }
    r.m[12] = position.x;
    r.m[13] = position.y;
    r.m[14] = position.z;
    return r;
}

Mat4 Mat4::perspective(float fovYDegrees, float aspect, float nearPlane, float farPlane) {
    // View space already looks along +z, as OpenGL's clip space does, so no axis is mirrored.
    float f = 1.0f / std::tan(fovYDegrees * kDegToRad * 0.5f);
    Mat4 r;
    r.m[0] = f / aspect;
    r.m[5] = f;
    // Together with m[14] this maps near to -1 and far to 1 after the divide by w. With near 1 and
    // far 3 the two are 2 and -3: z = 1 gives (2 - 3) / 1 = -1, z = 3 gives (6 - 3) / 3 = 1.
    r.m[10] = (farPlane + nearPlane) / (farPlane - nearPlane);
    // Copies view z into w, which makes distant things smaller; m[15] has to lose the identity's 1
    // for w to be exactly z.
    r.m[11] = 1.0f;
    r.m[14] = -2.0f * farPlane * nearPlane / (farPlane - nearPlane);
    r.m[15] = 0.0f;
    return r;
}

// Inverts the camera's pose without a general inverse: for unit axes at right angles, putting them
// in rows undoes the rotation. The dots undo the move: an eye at (0, 0, -5) looking along +z sees
// the origin at z = 5.
static Mat4 viewFromBasis(Vec3 eye, Vec3 right, Vec3 up, Vec3 forward) {
    Mat4 r;
    r.at(0, 0) = right.x; r.at(0, 1) = right.y; r.at(0, 2) = right.z;
    r.at(1, 0) = up.x; r.at(1, 1) = up.y; r.at(1, 2) = up.z;
    r.at(2, 0) = forward.x; r.at(2, 1) = forward.y; r.at(2, 2) = forward.z;
    r.at(0, 3) = -dot(right, eye);
    r.at(1, 3) = -dot(up, eye);
    r.at(2, 3) = -dot(forward, eye);
    return r;
}

Mat4 Mat4::lookAt(Vec3 eye, Vec3 target, Vec3 up) {
    Quat q = Quat::lookRotation(target - eye, up);
    return view(eye, q);
}

Mat4 Mat4::view(Vec3 position, Quat rotation) {
    return viewFromBasis(position, rotation * Vec3::right(), rotation * Vec3::up(),
                         rotation * Vec3::forward());
}

Mat4 Mat4::operator*(const Mat4& o) const {
    Mat4 r;
    for (int c = 0; c < 4; ++c) {
        for (int row = 0; row < 4; ++row) {
            float s = 0;
            for (int k = 0; k < 4; ++k) s += at(row, k) * o.at(k, c);
            r.at(row, c) = s;
        }
    }
    return r;
}

Mat4 Mat4::transposed() const {
    Mat4 r;
    for (int c = 0; c < 4; ++c)
        for (int row = 0; row < 4; ++row) r.at(row, c) = at(c, row);
    return r;
}

Mat4 Mat4::inverse() const {
    // inv is the adjugate (transposed cofactors); dividing by the determinant inverts.
    const float* a = m;
    float inv[16];
    inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] +
             a[9] * a[7] * a[14] + a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
    inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] -
             a[8] * a[7] * a[14] - a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
    inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] +
             a[8] * a[7] * a[13] + a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
    inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] -
              a[8] * a[6] * a[13] - a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
    inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] -
             a[9] * a[3] * a[14] - a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
    inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] +
             a[8] * a[3] * a[14] + a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
    inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] -
             a[8] * a[3] * a[13] - a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
    inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] +
              a[8] * a[2] * a[13] + a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
    inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] +
             a[5] * a[3] * a[14] + a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
    inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] -
             a[4] * a[3] * a[14] - a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
    inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] +
              a[4] * a[3] * a[13] + a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
    inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] -
              a[4] * a[2] * a[13] - a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
    inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] -
             a[5] * a[3] * a[10] - a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
    inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] +
             a[4] * a[3] * a[10] + a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
    inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] -
              a[4] * a[3] * a[9] - a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
    inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] +
              a[4] * a[2] * a[9] + a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
    // First row of the adjugate times first column of the matrix, which reuses cofactors already
    // worked out.
    float det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
    // A matrix that is singular, or nearly so, yields the identity, with no other sign of failure.
    // The limit is absolute: a uniform scale of 1e-7 has determinant 1e-21 and counts as singular.
    if (std::fabs(det) < 1e-20f) return {};
    Mat4 r;
    for (int i = 0; i < 16; ++i) r.m[i] = inv[i] / det;
    return r;
}

// Takes the bottom row as 0, 0, 0, 1, which holds for trs and view matrices; a perspective matrix
// needs project.
Vec3 Mat4::transformPoint(Vec3 p) const {
    return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12],
            m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
            m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
}

// Leaves out the translation; scale still applies, so a unit vector may change length.
Vec3 Mat4::transformDirection(Vec3 d) const {
    return {m[0] * d.x + m[4] * d.y + m[8] * d.z, m[1] * d.x + m[5] * d.y + m[9] * d.z,
            m[2] * d.x + m[6] * d.y + m[10] * d.z};
}

Vec3 Mat4::project(Vec3 p) const {
    Vec3 v = transformPoint(p);
    // For a perspective matrix w is the view-space z, so a point behind the eye has a negative w
    // and comes out mirrored.
    float w = m[3] * p.x + m[7] * p.y + m[11] * p.z + m[15];
    if (std::fabs(w) < 1e-20f) return v;
    return v / w;
}

}  // namespace bl
