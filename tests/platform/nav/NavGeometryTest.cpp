/*
 * Checks the triangles that are fed to the mesh build: which way they face, where their vertices
 * land and which area id they carry. The tests add shapes, use the returned ranges to find their
 * triangles, and judge facing from the corner order. The last test feeds bad input and expects
 * exceptions that leave the triangle count unchanged.
 */
#include "platform/nav/NavGeometry.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace bl;

namespace {

// The direction Recast takes as the triangle's face.
Vec3 faceNormal(const NavGeometry& g, size_t t) {
    Vec3 a = g.corner(t, 0), b = g.corner(t, 1), c = g.corner(t, 2);
    return cross(b - a, c - a).normalized();
}

Vec3 centroid(const NavGeometry& g, size_t t) {
    return (g.corner(t, 0) + g.corner(t, 1) + g.corner(t, 2)) / 3.0f;
}

}  // namespace

TEST(NavGeometry, QuadAndHeightfieldFaceUpSoTheyCanBeWalked) {
    NavGeometry g;
    g.addQuad({1, 2, 3}, {4, 6});
    g.addHeightfield({0, 0.2f, 0, 0.4f, 0, 0.2f}, 3, 2, 1.0f, {0, 0, 0});
    ASSERT_EQ(g.triangleCount(), 2u + 4u);
    // Heights change by at most 0.4 per metre along either axis, so an upward face has a y of at
    // least about 0.87, while a flipped one would be negative.
    for (size_t t = 0; t < g.triangleCount(); ++t) EXPECT_GT(faceNormal(g, t).y, 0.5f) << "triangle " << t;
}

TEST(NavGeometry, HeightfieldPointsSitAtTheirColumnAndRow) {
    NavGeometry g;
    const std::vector<float> heights = {0, 1, 2, 10, 11, 12};  // 3 columns, 2 rows
    // Heights are read row by row: index 5 is row 1, column 2, so x = 10 + 2 * 0.5 and z = 20 + 1
    // * 0.5.
    g.addHeightfield(heights, 3, 2, 0.5f, {10, 0, 20});
    const auto& v = g.vertices();
    ASSERT_EQ(v.size(), 6u);
    EXPECT_EQ(v[2], (Vec3{11, 2, 20}));     // column 2, row 0
    EXPECT_EQ(v[3], (Vec3{10, 10, 20.5f}));  // column 0, row 1
    EXPECT_EQ(v[5], (Vec3{11, 12, 20.5f}));
}

TEST(NavGeometry, BoxFacesPointOutwardsAlsoWhenRotated) {
    for (Quat rotation : {Quat::identity(), Quat::euler(10, 35, -20)}) {
        NavGeometry g;
        const Vec3 center{3, 1, -2};
        NavGeometry::Range r = g.addBox(center, {2, 1, 4}, rotation, 5);
        ASSERT_EQ(r.count, 12u);
        for (size_t t = r.first; t < r.first + r.count; ++t) {
            // The centre lies inside a convex box, so an outward normal points away from it on
            // every face, whatever the rotation.
            EXPECT_GT(dot(faceNormal(g, t), centroid(g, t) - center), 0) << "triangle " << t;
            EXPECT_EQ(g.areas()[t], 5);
        }
    }
}

TEST(NavGeometry, BoxObstacleAndMarkedRangesAreNotWalkable) {
    NavGeometry g;
    NavGeometry::Range ground = g.addQuad({0, 0, 0}, {10, 10}, 2);
    NavGeometry::Range box = g.addBoxObstacle({0, 1, 0}, {1, 2, 1});
    for (size_t t = box.first; t < box.first + box.count; ++t) EXPECT_EQ(g.areas()[t], NavGeometry::kNotWalkable);
    EXPECT_EQ(g.areas()[ground.first], 2);
    g.markNotWalkable(ground);
    EXPECT_EQ(g.areas()[ground.first], NavGeometry::kNotWalkable);
}

TEST(NavGeometry, BadAreasIndicesAndGridsAreRejected) {
    NavGeometry g;
    uint32_t a = g.addVertex({0, 0, 0}), b = g.addVertex({0, 0, 1}), c = g.addVertex({1, 0, 0});
    EXPECT_NO_THROW(g.addTriangle(a, b, c, NavGeometry::kMaxArea));
    EXPECT_THROW(g.addTriangle(a, b, c, NavGeometry::kMaxArea + 1), std::invalid_argument);
    EXPECT_THROW(g.addTriangle(a, b, 7), std::invalid_argument);
    EXPECT_THROW(g.addHeightfield({0, 0, 0}, 2, 2, 1.0f, {}), std::invalid_argument);
    // Only one triangle exists, so a range of five runs past the end.
    EXPECT_THROW(g.setArea({0, 5}, 1), std::invalid_argument);
    EXPECT_EQ(g.triangleCount(), 1u);
}
