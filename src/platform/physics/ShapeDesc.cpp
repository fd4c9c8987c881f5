/*
 * Each factory starts from the defaults and sets the kind plus the fields that kind reads, so the
 * rest stay at their defaults and equal arguments give descriptions that compare equal.
 */
#include "platform/physics/ShapeDesc.h"

#include <utility>

namespace bl {

ShapeDesc ShapeDesc::sphere(float radius) {
    ShapeDesc s;
    s.kind = ShapeKind::Sphere;
    s.radius = radius;
    return s;
}

ShapeDesc ShapeDesc::box(Vec3 size) {
    ShapeDesc s;
    s.kind = ShapeKind::Box;
    s.size = size;
    return s;
}

ShapeDesc ShapeDesc::capsule(float radius, float height) {
    ShapeDesc s;
    s.kind = ShapeKind::Capsule;
    s.radius = radius;
    s.height = height;
    return s;
}

ShapeDesc ShapeDesc::heightfield(int columns, int rows, float cellSize, std::vector<float> heights) {
    ShapeDesc s;
    s.kind = ShapeKind::Heightfield;
    s.columns = columns;
    s.rows = rows;
    s.cellSize = cellSize;
    // Moved, so samples passed as a temporary are not copied again.
    s.heights = std::move(heights);
    return s;
}

}  // namespace bl
