/*
 * Checks the ring of ground built around a terrain purely as mesh data, without a window or
 * renderer. A small bumpy terrain and a separate height function for the land outside go into
 * TerrainOutskirts::build. The resulting vertices and triangles are then compared with the
 * terrain's own grid, with the area the ring should cover, and with the edge as the coarsest
 * terrain tiles draw it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <utility>

#include "platform/render/TerrainMesh.h"
#include "platform/render/TerrainOutskirts.h"

namespace bl {
namespace {

// A 40 x 40 m grid of 2 m cells with bumps that the coarser tiles cut through along the edges.
TerrainDesc bumpyTerrain() {
    TerrainDesc d;
    d.cellsX = d.cellsZ = 20;
    d.cellSize = 2;
    d.origin = {-20, 0, -20};
    // Heights go in row by row with x running fastest, the order in which the tests index the
    // grid: z * (cellsX + 1) + x.
    for (int z = 0; z <= 20; ++z)
        for (int x = 0; x <= 20; ++x) d.heights.push_back(3 * std::sin(x * 1.3f) + 2 * std::cos(z * 0.9f));
    return d;
}

// Does not meet the terrain's edge by itself: at the corner (-20, -20) it gives about -1.8 where
// the terrain is at 2. The ring has to take its first row from the terrain.
float gentleHills(float x, float z) { return 0.05f * x + 2 * std::sin(z * 0.02f); }

// Here t is the position of the triangle's first index, not the triangle's number. The result is
// not normalised: its length is twice the triangle's area, and half its y is the area seen from
// above.
Vec3 faceNormal(const MeshData& m, size_t t) {
    Vec3 a = m.vertices[m.indices[t]].position, b = m.vertices[m.indices[t + 1]].position;
    Vec3 c = m.vertices[m.indices[t + 2]].position;
    return cross(b - a, c - a);
}

TEST(TerrainOutskirtsTest, TheRingStartsOnTheTerrainsOwnEdgeVerticesWithTheirLight) {
    TerrainDesc d = bumpyTerrain();
    MeshData ring = TerrainOutskirts::build(d, 100, gentleHills);
    std::vector<Vertex> grid = TerrainBuilder::gridVertices(d);
    int found = 0, edge = 0;
    for (int z = 0; z <= d.cellsZ; ++z)
        for (int x = 0; x <= d.cellsX; ++x) {
            // Skips the inner vertices, leaving the 80 on the border, with each corner counted
            // once.
            if (x != 0 && z != 0 && x != d.cellsX && z != d.cellsZ) continue;
            ++edge;
            const Vertex& g = grid[static_cast<size_t>(z * (d.cellsX + 1) + x)];
            for (const Vertex& v : ring.vertices)
                if (v.position == g.position && v.normal == g.normal &&
                    std::equal(v.colour, v.colour + 4, g.colour)) {
                    ++found;
                    break;
                }
        }
    EXPECT_EQ(found, edge) << "every edge vertex of the terrain, exactly, so no seam shows";
}

TEST(TerrainOutskirtsTest, TheRingCoversItsWholeAreaOnceFacingUpAndItsSkirtFacesTheTerrain) {
    TerrainDesc d = bumpyTerrain();
    const float width = 150;
    MeshData ring = TerrainOutskirts::build(d, width, gentleHills);
    ASSERT_FALSE(ring.indices.empty());
    double area = 0;
    int skirtFaces = 0;
    for (size_t t = 0; t < ring.indices.size(); t += 3) {
        Vec3 n = faceNormal(ring, t);
        // A face with no upward part stands upright, which here means it belongs to the skirt.
        // Such faces add nothing to the area seen from above.
        if (std::abs(n.y) < 1e-4f) {
            // A skirt face hangs under the edge and faces back into the terrain.
            Vec3 a = (ring.vertices[ring.indices[t]].position + ring.vertices[ring.indices[t + 1]].position +
                      ring.vertices[ring.indices[t + 2]].position) * (1.0f / 3);
            // The terrain is centred on the origin, so the larger coordinate tells the side. A
            // face around (-20, y, 5) is on the -x side and its inward direction is (20, 0, 0).
            Vec3 inward = std::abs(a.x) > std::abs(a.z) ? Vec3{-a.x, 0, 0} : Vec3{0, 0, -a.z};
            EXPECT_GT(dot(n, inward), 0) << "skirt face " << t / 3;
            ++skirtFaces;
            continue;
        }
        EXPECT_GT(n.y, 0) << "face " << t / 3 << " is culled from above";
        area += n.y / 2;
    }
    // Two triangles for each of the 20 cells along each of the 4 sides, 160 in all.
    EXPECT_EQ(skirtFaces, 2 * 4 * 20);
    // With a width of 150 the outer side is 340, so the ring covers 340 x 340 - 40 x 40 = 114000.
    // A hole would lower the sum and an overlap would raise it.
    double side = 40 + 2 * width;
    // No hole and no overlap: the faces add up to the ring between the two squares.
    EXPECT_NEAR(area, side * side - 40.0 * 40.0, 1.0);
}

TEST(TerrainOutskirtsTest, TheSkirtReachesBelowEveryCoarserTileAlongTheEdge) {
    TerrainDesc d = bumpyTerrain();
    MeshData ring = TerrainOutskirts::build(d, 60, gentleHills);
    // The top and bottom of the skirt share x and z, so keeping the lowest y for each pair finds
    // the bottom.
    std::map<std::pair<float, float>, float> lowest;
    for (const Vertex& v : ring.vertices) {
        auto [it, added] = lowest.try_emplace({v.position.x, v.position.z}, v.position.y);
        if (!added) it->second = std::min(it->second, v.position.y);
    }
    // The south edge as the terrain's coarsest tiles draw it: straight between every 8th line.
    int step = 1 << (TerrainMesh::kLevels - 1);
    for (int x = 0; x <= d.cellsX; ++x) {
        // The last stretch may be shorter than a step. With 20 cells and a step of 8 the lines are
        // 0, 8, 16 and 20, so x = 18 lies halfway between 16 and 20.
        int x0 = std::min(x / step * step, d.cellsX), x1 = std::min(x0 + step, d.cellsX);
        float t = x1 == x0 ? 0 : float(x - x0) / float(x1 - x0);
        float coarse = d.height(x0, 0) * (1 - t) + d.height(x1, 0) * t;
        float px = d.origin.x + float(x) * d.cellSize;
        // The lookup needs exactly equal floats. That holds because the origin and cell size are
        // whole numbers, so this sum has no rounding.
        float skirtBottom = lowest.at({px, d.origin.z});
        // The skirt must hang below both the coarse edge and the full one, or a gap shows when a
        // tile changes its detail level.
        EXPECT_LT(skirtBottom, std::min(coarse, d.height(x, 0))) << "x " << x;
    }
}

TEST(TerrainOutskirtsTest, RowsStartOnTheEdgeDoubleTheirGapsAndEndAtTheWidth) {
    std::vector<float> rows = TerrainOutskirts::rowDistances(2.5f, 450);
    ASSERT_GE(rows.size(), 3u);
    EXPECT_EQ(rows.front(), 0);
    EXPECT_EQ(rows.back(), 450);
    EXPECT_FLOAT_EQ(rows[1], 10);
    // The gaps of 10, 20 and 40 put rows at 0, 10, 30 and 70. The last gap ends at the width
    // wherever that falls, so the loop leaves it out.
    for (size_t k = 2; k + 1 < rows.size(); ++k) EXPECT_FLOAT_EQ(rows[k] - rows[k - 1], 2 * (rows[k - 1] - rows[k - 2]));
    EXPECT_EQ(TerrainOutskirts::rowDistances(2.5f, 0), std::vector<float>{0});
}

TEST(TerrainOutskirtsTest, NothingIsBuiltWithNoWidthOrNoTerrain) {
    EXPECT_TRUE(TerrainOutskirts::build(bumpyTerrain(), 0, gentleHills).indices.empty());
    // A default description has no cells, so there is no edge to start the ring from.
    EXPECT_TRUE(TerrainOutskirts::build(TerrainDesc{}, 100, gentleHills).indices.empty());
}

}  // namespace
}  // namespace bl
