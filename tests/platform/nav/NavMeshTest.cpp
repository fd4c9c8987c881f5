/*
 * Builds navigation meshes from small worlds and checks point queries, path finding and build
 * failures. Geometry and settings go into the mesh constructor, which throws when nothing usable
 * comes out; the finished mesh then answers isOnMesh, nearestPoint and findPath. A path that
 * cannot reach its goal still counts as found but is flagged partial, while one with no mesh near
 * an end is not found at all. Most expected numbers follow from the agent radius of 0.5 m and the
 * sizes of the test worlds.
 */
#include "platform/nav/NavMesh.h"

#include "platform/nav/NavGeometry.h"
#include "platform/nav/NavTestScenes.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

using namespace bl;
using namespace bl::navtest;

namespace {

// True when the segment a-b passes over the rectangle |x| < half, |z| < half (sampled finely).
bool crossesSquare(Vec3 a, Vec3 b, float half) {
    // A 16 m segment is sampled every 0.08 m. The comparison is strict, so a path that runs along
    // the edge of the square does not count as crossing it. Height is ignored.
    for (int i = 0; i <= 200; ++i) {
        Vec3 p = lerp(a, b, i / 200.0f);
        if (std::fabs(p.x) < half && std::fabs(p.z) < half) return true;
    }
    return false;
}

}  // namespace

TEST(NavMesh, IsOnMeshOnlyOverTheWalkableGround) {
    NavMesh mesh(groundWithBox(), smallSettings());
    struct Case { const char* where; Vec3 p; bool on; };
    // The box ends at x = 2 and the agent radius is 0.5, so the mesh begins near x = 2.5: 2.2 is
    // off it and 3.0 is on it. The ground itself ends at x = 10.
    const Case cases[] = {
        {"on the open ground", {-6, 0, 3}, true},
        {"a little above the ground", {-6, 0.2f, 3}, true},
        {"high above the ground", {-6, 3, 3}, false},
        {"on top of the obstacle", {0, 2, 0}, false},
        {"under the obstacle", {0, 0, 0}, false},
        {"just beside the obstacle, within the agent radius", {2.2f, 0, 0}, false},
        {"beside the obstacle, clear of the agent radius", {3.0f, 0, 0}, true},
        {"off the edge of the world", {12, 0, 0}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(mesh.isOnMesh(c.p), c.on) << c.where;
}

TEST(NavMesh, NearestPointIsOnTheSurfaceWithinTheExtent) {
    NavMesh mesh(groundWithBox(), smallSettings());
    // The extent reaches 2 m up and down, so a search from y = 1.5 still finds the ground at 0.
    // From y = 10 it stops at 8 and finds nothing.
    std::optional<Vec3> p = mesh.nearestPoint({-6, 1.5f, 3}, {1, 2, 1});
    ASSERT_TRUE(p);
    EXPECT_NEAR(p->x, -6, 1e-3f);
    EXPECT_NEAR(p->y, 0, 0.15f);
    EXPECT_NEAR(p->z, 3, 1e-3f);
    EXPECT_FALSE(mesh.nearestPoint({-6, 10, 3}, {1, 2, 1}));
    EXPECT_FALSE(mesh.nearestPoint({30, 0, 0}, {1, 2, 1}));
}

TEST(NavMesh, PathGoesAroundTheObstacle) {
    NavMesh mesh(groundWithBox(), smallSettings());
    NavPath path = mesh.findPath({-8, 0, 0}, {8, 0, 0});
    ASSERT_TRUE(path.found());
    EXPECT_FALSE(path.partial);
    // Two corners would be a straight line, so a third proves that the path bends.
    EXPECT_GE(path.corners.size(), 3u);
    EXPECT_NEAR(path.corners.front().x, -8, 1e-3f);
    EXPECT_NEAR(path.corners.back().x, 8, 1e-3f);
    EXPECT_GT(path.length(), 16.0f);
    for (size_t i = 1; i < path.corners.size(); ++i)
        EXPECT_FALSE(crossesSquare(path.corners[i - 1], path.corners[i], 2.0f)) << "segment " << i;
}

TEST(NavMesh, PathToAnIslandIsPartialAndEndsAtTheNearestReachablePoint) {
    NavMesh mesh(groundAndIsland(), smallSettings());
    ASSERT_TRUE(mesh.isOnMesh({22, 0, 0}));
    NavPath path = mesh.findPath({-8, 0, 0}, {22, 0, 0});
    ASSERT_TRUE(path.found());
    EXPECT_TRUE(path.partial);
    // The ground ends at x = 10 and the mesh stops one agent radius short of it, at 9.5. The
    // tolerance allows for the 0.25 m cells.
    EXPECT_NEAR(path.corners.back().x, 9.5f, 0.3f);
}

TEST(NavMesh, PathWithNoMeshNearAnEndIsNotFound) {
    NavMesh mesh(groundWithBox(), smallSettings());
    EXPECT_FALSE(mesh.findPath({-8, 0, 0}, {40, 0, 0}).found());
    EXPECT_FALSE(mesh.findPath({-8, 20, 0}, {8, 0, 0}).found());
}

TEST(NavMesh, AreaMaskExcludesAnArea) {
    {
        NavMesh mesh(groundWithStrip(true), smallSettings());
        EXPECT_TRUE(mesh.isOnMesh({0, 0, 0}));
        // The mask has one bit for each area id. This one clears bit 3, the strip's id, and a mask
        // of 0 in the next check allows no area at all.
        EXPECT_FALSE(mesh.isOnMesh({0, 0, 0}, kWithoutStrip));
        EXPECT_FALSE(mesh.isOnMesh({0, 0, 0}, 0));
        NavPath through = mesh.findPath({0, 0, -6}, {0, 0, 6});
        NavPath around = mesh.findPath({0, 0, -6}, {0, 0, 6}, kWithoutStrip);
        ASSERT_TRUE(around.found());
        EXPECT_FALSE(around.partial);
        EXPECT_NEAR(through.length(), 12, 0.1f);
        // The strip ends at x = 6, so the detour runs from (0, -6) to about (6, -1), over the 2 m
        // gap and back: 7.8 + 2 + 7.8, or about 17.6 m, against 12 m straight through.
        EXPECT_GT(around.length(), 16);
        for (size_t i = 1; i < around.corners.size(); ++i)
            for (int k = 0; k <= 50; ++k)
                EXPECT_FALSE(onStrip(lerp(around.corners[i - 1], around.corners[i], k / 50.0f), 0.3f));
    }
    {
        NavMesh mesh(groundWithStrip(false), smallSettings());
        NavPath blocked = mesh.findPath({0, 0, -6}, {0, 0, 6}, kWithoutStrip);
        ASSERT_TRUE(blocked.found());
        EXPECT_TRUE(blocked.partial);
        // Without a gap the path must stop on the near side of the strip, whose edge is at z = -1.
        // The margin of 0.3 covers the cell size.
        EXPECT_LT(blocked.corners.back().z, -0.7f);
    }
}

TEST(NavMesh, LowObstacleStillCarvesAHoleWhileALowWalkableBoxIsWalkedOn) {
    // 0.2 m is under the agent's climb, so rasterizing alone would keep the walkable ground.
    for (bool obstacle : {true, false}) {
        NavGeometry g;
        g.addQuad({0, 0, 0}, {20, 20});
        if (obstacle) g.addBoxObstacle({0, 0.1f, 0}, {3, 0.2f, 3});
        else g.addBox({0, 0.1f, 0}, {3, 0.2f, 3});
        NavMesh mesh(g, smallSettings());
        EXPECT_EQ(mesh.isOnMesh({0, 0.2f, 0}), !obstacle) << (obstacle ? "obstacle" : "walkable box");
    }
}

TEST(NavMesh, LargeTerrainBuildsInTilesAndAnswersAPathAcrossIt) {
    int points = 0;
    // This call also sets points: 400 / 2 + 1 = 201 samples along each side. It has to come before
    // the heightfield is added, which needs that count.
    const std::vector<float> heights = hills(400, 2, points);
    NavGeometry g;
    g.addHeightfield(heights, points, points, 2, {0, 0, 0});
    // The hills stay within 2 m of zero, so a box from y = -5 to 5 sticks out of the ground
    // wherever they put it. It sits on the diagonal that the path would otherwise follow.
    g.addBoxObstacle({200, 0, 200}, {20, 10, 20});
    NavMeshSettings s;
    s.cellSize = 1.0f;
    s.cellHeight = 0.2f;
    NavMesh mesh(g, s);
    EXPECT_GT(mesh.tileCount(), 16);
    NavPath path = mesh.findPath({5, 0, 5}, {395, 0, 395});
    ASSERT_TRUE(path.found());
    EXPECT_FALSE(path.partial);
    EXPECT_NEAR(path.corners.back().x, 395, 0.01f);
    EXPECT_NEAR(path.corners.back().z, 395, 0.01f);
    EXPECT_GT(path.length(), 390 * std::sqrt(2.0f));
    for (size_t i = 1; i < path.corners.size(); ++i) {
        // Each segment is tested at its midpoint only, taken relative to the obstacle's centre,
        // from which the box reaches 10 m along x and z.
        Vec3 mid = lerp(path.corners[i - 1], path.corners[i], 0.5f) - Vec3{200, 0, 200};
        EXPECT_FALSE(std::fabs(mid.x) < 10 && std::fabs(mid.z) < 10) << "segment " << i;
    }
}

TEST(NavMesh, GeometryWithNothingWalkableFailsWithAClearMessage) {
    struct Case {
        const char* what;
        // Receives an empty geometry and working settings and spoils one thing, so the failure can
        // be traced to that change. The message is matched as a part of the exception text.
        std::function<void(NavGeometry&, NavMeshSettings&)> make;
        const char* message;
    };
    const Case cases[] = {
        {"no triangles", [](NavGeometry&, NavMeshSettings&) {}, "no triangles"},
        {"faces down",
         [](NavGeometry& g, NavMeshSettings&) {
             // With this corner order the cross product of the edges points to -y, so the triangle
             // faces down.
             uint32_t a = g.addVertex({0, 0, 0}), b = g.addVertex({10, 0, 0}), c = g.addVertex({0, 0, 10});
             g.addTriangle(a, b, c);
         },
         "nothing is walkable"},
        {"all marked not walkable",
         [](NavGeometry& g, NavMeshSettings&) { g.markNotWalkable(g.addQuad({}, {10, 10})); },
         "nothing is walkable"},
        {"too steep",
         [](NavGeometry& g, NavMeshSettings&) {
             // The ground rises 20 m over 10 m along x, a slope of about 63 degrees.
             g.addHeightfield({0, 20, 0, 20}, 2, 2, 10, {});
         },
         "nothing is walkable"},
        {"smaller than the agent",
         [](NavGeometry& g, NavMeshSettings&) { g.addQuad({}, {0.8f, 0.8f}); },
         "no walkable polygon"},
        {"too many areas",
         [](NavGeometry& g, NavMeshSettings&) {
             // Ids 0 to 16 make 17 distinct areas. Quads 2 m wide placed 3 m apart do not touch.
             for (uint8_t a = 0; a < 17; ++a) g.addQuad({a * 3.0f, 0, 0}, {2, 2}, a);
         },
         "distinct area ids"},
        {"bad settings",
         [](NavGeometry& g, NavMeshSettings& s) {
             g.addQuad({}, {10, 10});
             s.cellSize = 0;
         },
         "invalid build settings"},
    };
    for (const Case& c : cases) {
        NavGeometry g;
        NavMeshSettings s = smallSettings();
        c.make(g, s);
        try {
            NavMesh mesh(g, s);
            // Reached only when the constructor did not throw. An exception of another type is not
            // caught below and fails the test as well.
            ADD_FAILURE() << c.what << ": built";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.what << ": " << e.what();
        }
    }
}
