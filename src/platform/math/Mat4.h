#pragma once
// 4x4 matrix, column-major like OpenGL: element (row r, column c) is m[c * 4 + r]. Points are
// column vectors, so `a * b` applies b first. View and projection follow the game's space
// (+x right, +y up, +z forward); the projection maps it onto OpenGL's clip space.

#include "platform/math/Quat.h"
#include "platform/math/Vec.h"

namespace bl {

struct Mat4 {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    static Mat4 identity() { return {}; }
    static Mat4 translation(Vec3 t);
    static Mat4 scaling(Vec3 s);
    static Mat4 rotation(Quat q);
    // Object-to-world matrix: scale first, then rotation, then translation.
    static Mat4 trs(Vec3 position, Quat rotation, Vec3 scale = Vec3::one());
    // Perspective projection for a camera looking along +z. fovY in degrees.
    static Mat4 perspective(float fovYDegrees, float aspect, float nearPlane, float farPlane);
    // World-to-view matrix of a camera at `eye` looking at `target`.
    static Mat4 lookAt(Vec3 eye, Vec3 target, Vec3 up = Vec3::up());
    // World-to-view matrix of a camera placed with this position and rotation.
    static Mat4 view(Vec3 position, Quat rotation);

    float& at(int row, int col) { return m[col * 4 + row]; }
    float at(int row, int col) const { return m[col * 4 + row]; }
    const float* data() const { return m; }

    Mat4 operator*(const Mat4& o) const;
    bool operator==(const Mat4&) const = default;
    // General inverse; a singular matrix gives the identity.
    Mat4 inverse() const;
    Mat4 transposed() const;
    Vec3 transformPoint(Vec3 p) const;
    Vec3 transformDirection(Vec3 d) const;
    // Full homogeneous transform; x, y, z are divided by w.
    Vec3 project(Vec3 p) const;
    Vec3 translationPart() const { return {m[12], m[13], m[14]}; }
};

}  // namespace bl
