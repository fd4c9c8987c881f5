#pragma once
// Triangle soup that a navigation mesh is built from. Every triangle carries an area id (0..31,
// bit `id` of an area mask) or is marked not walkable, in which case it blocks and also carves
// a hole in any walkable surface just under it.
//
// Winding: a triangle faces up when its corners run clockwise seen from above (+x right,
// +z forward). Only faces that point up, within the slope limit, can be walked on.

#include "platform/math/Quat.h"
#include "platform/math/Vec.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace bl {

class NavGeometry {
public:
    static constexpr uint8_t kMaxArea = 31;
    static constexpr uint8_t kNotWalkable = 0xff;

    // Triangles [first, first + count), as returned by the helpers.
    struct Range {
        size_t first = 0;
        size_t count = 0;
    };

    // Adds a vertex and returns its index.
    uint32_t addVertex(Vec3 v);
    // Adds a triangle over existing vertices; throws std::invalid_argument on a bad index or area.
    size_t addTriangle(uint32_t a, uint32_t b, uint32_t c, uint8_t area = 0);

    // A box of full size `size` around `center`, faces pointing out; its top can be walked on.
    Range addBox(Vec3 center, Vec3 size, Quat rotation = Quat::identity(), uint8_t area = 0);
    // A box nothing walks on or under: the usual obstacle.
    Range addBoxObstacle(Vec3 center, Vec3 size, Quat rotation = Quat::identity());
    // A horizontal rectangle of size.x by size.y (along x and z), facing up.
    Range addQuad(Vec3 center, Vec2 size, uint8_t area = 0);
    // A grid of columns x rows heights, row-major (heights[row * columns + column]); the point
    // (column, row) sits at origin + (column * cellSize, height, row * cellSize).
    Range addHeightfield(const std::vector<float>& heights, int columns, int rows, float cellSize,
                         Vec3 origin, uint8_t area = 0);

    void setArea(Range range, uint8_t area);
    void markNotWalkable(Range range);

    const std::vector<Vec3>& vertices() const { return vertices_; }
    // Three vertex indices per triangle.
    const std::vector<uint32_t>& indices() const { return indices_; }
    // Area id per triangle, or kNotWalkable.
    const std::vector<uint8_t>& areas() const { return areas_; }
    size_t triangleCount() const { return areas_.size(); }
    Vec3 corner(size_t triangle, int k) const { return vertices_[indices_[triangle * 3 + k]]; }
    bool empty() const { return areas_.empty(); }

private:
    Range rangeSince(size_t firstTriangle) const { return {firstTriangle, triangleCount() - firstTriangle}; }
    void checkRange(Range range) const;

    std::vector<Vec3> vertices_;
    std::vector<uint32_t> indices_;
    std::vector<uint8_t> areas_;
};

}  // namespace bl
