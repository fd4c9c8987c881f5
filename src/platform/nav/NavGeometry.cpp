/*
 * Collects triangles for a mesh build, with three entries in indices_ for each one in areas_.
 * Boxes, quads and heightfields go through addVertex and addTriangle, and return the run of
 * triangles they added so that the caller can change its area later. Bad input throws before
 * anything is appended. Vertices are not shared between shapes, and winding decides which way a
 * face points.
 */
#include "platform/nav/NavGeometry.h"

#include <stdexcept>
#include <string>

namespace bl {

namespace {

// 255 passes as the not-walkable marker; other ids stop at 31 so that they fit the 32 bits of an
// area mask.
void checkArea(uint8_t area) {
    if (area > NavGeometry::kMaxArea && area != NavGeometry::kNotWalkable)
        throw std::invalid_argument("NavGeometry: area id " + std::to_string(area) +
                                    " is out of range 0.." + std::to_string(NavGeometry::kMaxArea));
}

}  // namespace

uint32_t NavGeometry::addVertex(Vec3 v) {
    vertices_.push_back(v);
    return static_cast<uint32_t>(vertices_.size() - 1);
}

size_t NavGeometry::addTriangle(uint32_t a, uint32_t b, uint32_t c, uint8_t area) {
    checkArea(area);
    const size_t n = vertices_.size();
    if (a >= n || b >= n || c >= n)
        throw std::invalid_argument("NavGeometry: triangle refers to a vertex that was not added");
    indices_.insert(indices_.end(), {a, b, c});
    areas_.push_back(area);
    return areas_.size() - 1;
}

// Two triangles around `c`; their face points along cross(v, u), which is how every caller
// picks u and v so that the face points outwards.
static void addQuadFace(NavGeometry& g, Vec3 c, Vec3 u, Vec3 v, uint8_t area) {
    // With u along +x and v along +z the corners run near left, far left, far right, near right:
    // clockwise from above, so the face points up.
    uint32_t p0 = g.addVertex(c - u - v);
    uint32_t p1 = g.addVertex(c - u + v);
    uint32_t p2 = g.addVertex(c + u + v);
    uint32_t p3 = g.addVertex(c + u - v);
    g.addTriangle(p0, p1, p2, area);
    g.addTriangle(p0, p2, p3, area);
}

NavGeometry::Range NavGeometry::addBox(Vec3 center, Vec3 size, Quat rotation, uint8_t area) {
    // Checked here as well as in addTriangle, so that a bad area throws before the first vertices
    // go in.
    checkArea(area);
    const size_t first = triangleCount();
    // Half-size axes of the turned box. The six faces built from them have four vertices each, so
    // a box adds 24 vertices and 12 triangles.
    const Vec3 x = rotation * Vec3{size.x * 0.5f, 0, 0};
    const Vec3 y = rotation * Vec3{0, size.y * 0.5f, 0};
    const Vec3 z = rotation * Vec3{0, 0, size.z * 0.5f};
    addQuadFace(*this, center + y, x, z, area);
    addQuadFace(*this, center - y, z, x, area);
    addQuadFace(*this, center + x, z, y, area);
    addQuadFace(*this, center - x, y, z, area);
    addQuadFace(*this, center + z, y, x, area);
    addQuadFace(*this, center - z, x, y, area);
    return rangeSince(first);
}

NavGeometry::Range NavGeometry::addBoxObstacle(Vec3 center, Vec3 size, Quat rotation) {
    Range r = addBox(center, size, rotation);
    markNotWalkable(r);
    return r;
}

NavGeometry::Range NavGeometry::addQuad(Vec3 center, Vec2 size, uint8_t area) {
    checkArea(area);
    const size_t first = triangleCount();
    addQuadFace(*this, center, {size.x * 0.5f, 0, 0}, {0, 0, size.y * 0.5f}, area);
    return rangeSince(first);
}

NavGeometry::Range NavGeometry::addHeightfield(const std::vector<float>& heights, int columns,
                                               int rows, float cellSize, Vec3 origin,
                                               uint8_t area) {
    checkArea(area);
    if (columns < 2 || rows < 2 || cellSize <= 0)
        throw std::invalid_argument("NavGeometry: a heightfield needs at least 2 x 2 points and a positive cell size");
    // Widened before multiplying, so a large grid does not overflow int in the comparison.
    if (heights.size() != static_cast<size_t>(columns) * static_cast<size_t>(rows))
        throw std::invalid_argument("NavGeometry: heightfield has " + std::to_string(heights.size()) +
                                    " heights, expected columns x rows = " +
                                    std::to_string(columns * rows));
    const size_t first = triangleCount();
    const uint32_t base = static_cast<uint32_t>(vertices_.size());
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
            addVertex(origin + Vec3{c * cellSize, heights[r * columns + c], r * cellSize});
    // base shifts the grid's own numbering past the vertices added earlier.
    auto at = [&](int c, int r) { return base + static_cast<uint32_t>(r * columns + c); };
    for (int r = 0; r + 1 < rows; ++r) {
        for (int c = 0; c + 1 < columns; ++c) {
            // Both triangles run clockwise from above. A 3 x 3 grid has 2 x 2 cells and gives 8
            // triangles.
            addTriangle(at(c, r), at(c, r + 1), at(c + 1, r + 1), area);
            addTriangle(at(c, r), at(c + 1, r + 1), at(c + 1, r), area);
        }
    }
    return rangeSince(first);
}

void NavGeometry::checkRange(Range range) const {
    // A range may end exactly at the last triangle, and an empty one within the geometry passes.
    if (range.first + range.count > triangleCount())
        throw std::invalid_argument("NavGeometry: triangle range past the end of the geometry");
}

void NavGeometry::setArea(Range range, uint8_t area) {
    checkArea(area);
    checkRange(range);
    for (size_t i = range.first; i < range.first + range.count; ++i) areas_[i] = area;
}

void NavGeometry::markNotWalkable(Range range) { setArea(range, kNotWalkable); }

}  // namespace bl
