#pragma once

#include <vector>

#include "platform/math/Vec.h"

namespace bl {

enum class ShapeKind { Sphere, Box, Capsule, Heightfield };

// Geometry of one collider. Only the fields of its kind are read.
struct ShapeDesc {
    ShapeKind kind = ShapeKind::Sphere;
    float radius = 0.5f;   // sphere, capsule
    float height = 2.0f;   // capsule: total length along y, caps included
    Vec3 size{1, 1, 1};    // box: full extents
    // Heightfield: `columns` samples along +x, `rows` along +z, `cellSize` apart, stored row by row
    // (heights[row * columns + column]). Sample (0, 0) sits at the collider's centre.
    int columns = 0;
    int rows = 0;
    float cellSize = 1.0f;
    std::vector<float> heights;

    static ShapeDesc sphere(float radius);
    static ShapeDesc box(Vec3 size);
    static ShapeDesc capsule(float radius, float height);
    static ShapeDesc heightfield(int columns, int rows, float cellSize, std::vector<float> heights);

    bool operator==(const ShapeDesc&) const = default;
};

}  // namespace bl
