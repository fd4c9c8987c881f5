/*
 * Steps a crowd of one agent over small generated meshes and checks where it goes and how fast. A
 * test builds a World, adds an agent, gives it a destination or a velocity, and then runs updates
 * until a condition holds or a step limit is reached. Remaining distance is the usual sign of
 * arrival, but it is also zero without a path, so the tests check position or hasPath as well.
 * Positions are mostly compared on the ground plane, because the mesh surface can lie a little
 * above the geometry.
 */
#include "platform/nav/NavAgent.h"

#include "platform/nav/NavCrowd.h"
#include "platform/nav/NavTestScenes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

using namespace bl;
using namespace bl::navtest;

namespace {

constexpr float kDt = 0.05f;

// A mesh and its crowd, stepped at a fixed rate.
struct World {
    // The crowd is built on the mesh, so mesh must stay declared before crowd; it is then also
    // destroyed after it.
    explicit World(const NavGeometry& g) : mesh(g, smallSettings()), crowd(mesh) {}

    // Steps until `done` or `maxSteps`; returns the steps taken.
    int run(int maxSteps, const std::function<bool()>& done = [] { return false; }) {
        int i = 0;
        // done is asked before a step, so a condition that already holds takes no step, and one
        // that has side effects sees the position at the start of each step.
        for (; i < maxSteps && !done(); ++i) crowd.update(kDt);
        return i;
    }

    NavMesh mesh;
    NavCrowd crowd;
};

// Recast puts the surface on voxel tops, up to one cell height above the geometry.
float flatDistance(Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

// The square is centred on the origin, like the box, and height is ignored.
bool insideSquare(Vec3 p, float half) { return std::fabs(p.x) < half && std::fabs(p.z) < half; }

}  // namespace

TEST(NavAgent, ReachesItsDestinationAroundAnObstacleWithTheRemainingDistanceFalling) {
    World w(groundWithBox());
    NavAgent& agent = w.crowd.addAgent({-8, 0, 0});
    const Vec3 target{8, 0, 0};
    ASSERT_TRUE(agent.setDestination(target));
    EXPECT_FALSE(agent.pathPartial());
    float last = agent.remainingDistance();
    // The straight line is 16 m but runs through the box, so the path has to be longer.
    EXPECT_GT(last, 16.0f);
    int steps = 0;
    // The limit of 400 steps, 20 s, ends the loop if the agent gets stuck.
    while (agent.remainingDistance() > 0 && steps++ < 400) {
        w.crowd.update(kDt);
        ASSERT_LT(agent.remainingDistance(), last) << "step " << steps;
        last = agent.remainingDistance();
        // The mesh keeps the agent's centre a radius away from the 4 x 4 m box.
        ASSERT_FALSE(insideSquare(agent.position(), 2.3f)) << "step " << steps;
    }
    EXPECT_LT(flatDistance(agent.position(), target), 0.01f);
    EXPECT_EQ(agent.velocity(), Vec3{});
    // Arriving does not drop the path, so hasPath with zero remaining distance means the agent is
    // there.
    EXPECT_TRUE(agent.hasPath());
    w.run(20);
    EXPECT_LT(flatDistance(agent.position(), target), 0.01f) << "stays at the destination";
}

TEST(NavAgent, RemainingDistanceIsZeroWithoutAPath) {
    World w(groundWithBox());
    NavAgent& agent = w.crowd.addAgent({-8, 0, 0});
    EXPECT_FALSE(agent.hasPath());
    EXPECT_EQ(agent.remainingDistance(), 0);

    // A destination that cannot be placed on the mesh returns false and leaves the agent without a
    // path.
    EXPECT_FALSE(agent.setDestination({40, 0, 0})) << "no mesh there";
    EXPECT_FALSE(agent.hasPath());
    EXPECT_EQ(agent.remainingDistance(), 0);

    ASSERT_TRUE(agent.setDestination({8, 0, 5}));
    w.run(10);
    agent.resetPath();
    EXPECT_EQ(agent.remainingDistance(), 0);
}

TEST(NavAgent, DestinationOnAnIslandGivesAPartialPathToTheNearestShore) {
    World w(groundAndIsland());
    NavAgent& agent = w.crowd.addAgent({-8, 0, 0});
    ASSERT_TRUE(agent.setDestination({22, 0, 0}));
    EXPECT_TRUE(agent.pathPartial());
    // The distance counts to the end of the partial path, so it reaches zero on the near shore,
    // though the destination at x = 22 is still far off.
    w.run(400, [&] { return agent.remainingDistance() == 0; });
    EXPECT_NEAR(agent.position().x, 9.5f, 0.3f);
    EXPECT_LT(agent.position().x, 10.0f);
}

TEST(NavAgent, AreaMaskKeepsTheAgentOffAForbiddenStrip) {
    struct Case { const char* what; bool gap; bool reaches; };
    const Case cases[] = {
        {"goes around through the gap", true, true},
        {"stops short when the strip is the only way", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        World w(groundWithStrip(c.gap));
        NavAgent& agent = w.crowd.addAgent({0, 0, -6});
        agent.setAreaMask(kWithoutStrip);
        ASSERT_TRUE(agent.setDestination({0, 0, 6}));
        // setDestination succeeds in both cases; pathPartial tells whether the path really gets
        // there.
        EXPECT_EQ(agent.pathPartial(), !c.reaches);
        bool touched = false;
        w.run(600, [&] {
            // Kept once true, so a brief touch anywhere on the way fails the test.
            touched = touched || onStrip(agent.position(), 0.3f);
            return agent.remainingDistance() == 0;
        });
        EXPECT_FALSE(touched);
        EXPECT_EQ(flatDistance(agent.position(), {0, 0, 6}) < 0.01f, c.reaches);
    }
}

TEST(NavAgent, ChangingTheAreaMaskPlansThePathAgain) {
    World w(groundWithStrip(true));
    NavAgent& agent = w.crowd.addAgent({0, 0, -6});
    ASSERT_TRUE(agent.setDestination({0, 0, 6}));
    EXPECT_NEAR(agent.remainingDistance(), 12, 0.1f);
    agent.setAreaMask(kWithoutStrip);
    // The new mask takes effect without an update: the straight 12 m gives way to the detour
    // through the gap.
    EXPECT_GT(agent.remainingDistance(), 16);
}

TEST(NavAgent, DisabledAgentStaysPut) {
    World w(groundWithBox());
    NavAgent& agent = w.crowd.addAgent({-8, 0, 0});
    ASSERT_TRUE(agent.setDestination({8, 0, 0}));
    w.run(5);
    agent.setEnabled(false);
    const Vec3 at = agent.position();
    // Has no effect on a disabled agent: it neither moves nor reports a velocity.
    agent.setVelocity({3, 0, 0});
    w.run(40);
    EXPECT_EQ(agent.position(), at);
    EXPECT_EQ(agent.velocity(), Vec3{});

    agent.setEnabled(true);
    // No new destination is given, so the path must have survived the time disabled.
    w.run(400, [&] { return agent.remainingDistance() == 0; });
    EXPECT_LT(flatDistance(agent.position(), {8, 0, 0}), 0.01f) << "goes on once enabled";
}

TEST(NavAgent, VelocityWrittenByHandMovesItForTheNextUpdate) {
    World w(groundWithBox());
    NavAgent& agent = w.crowd.addAgent({-8, 0, 0});
    agent.setVelocity({2, 0, 1});
    w.crowd.update(0.1f);
    // 2 m/s for 0.1 s takes x from -8 to -7.8, and 1 m/s takes z to 0.1.
    EXPECT_NEAR(agent.position().x, -7.8f, 1e-3f);
    EXPECT_NEAR(agent.position().z, 0.1f, 1e-3f);
    EXPECT_NEAR(agent.velocity().x, 2, 1e-2f);

    // Afterwards it steers again: with no path it brakes to a stop.
    w.run(40);
    EXPECT_EQ(agent.velocity(), Vec3{});
    // Braking from speed v takes v * v / (2 * a), here with v = 2 along x; the 0.05 is slack.
    EXPECT_LT(agent.position().x, -7.8f + 2 * 2 / (2 * agent.acceleration()) + 0.05f);
}

TEST(NavAgent, VelocityWrittenIntoAWallSlidesAlongIt) {
    World w(groundWithBox());
    NavAgent& agent = w.crowd.addAgent({-3, 0, 0});
    for (int i = 0; i < 20; ++i) {
        // Written again before each update because a velocity set by hand lasts for one.
        // Unhindered, 20 steps of 0.2 m would carry the agent from -3 to 1, well inside the box.
        agent.setVelocity({4, 0, 0});
        w.crowd.update(kDt);
        ASSERT_FALSE(insideSquare(agent.position(), 2.3f));
    }
    EXPECT_NEAR(agent.position().x, -2.5f, 0.3f);
}

TEST(NavAgent, SpeedAndAccelerationBoundEachStep) {
    World w(groundWithBox());
    NavAgent& agent = w.crowd.addAgent({-8, 0, -8});
    agent.setSpeed(2);
    agent.setAcceleration(4);
    // The row z = -8 is clear of the box, so the way is straight and no corner affects the speed.
    ASSERT_TRUE(agent.setDestination({8, 0, -8}));
    float lastSpeed = 0;
    for (int i = 0; i < 60; ++i) {
        w.crowd.update(kDt);
        const float s = agent.velocity().length();
        EXPECT_LE(s, 2 + 1e-3f);
        // At 4 m/s² a step of 0.05 s adds at most 0.2 m/s, so full speed takes about 10 steps.
        // After 60 the agent is less than 6 m along its 16 m and not yet braking.
        EXPECT_LE(s - lastSpeed, 4 * kDt + 1e-3f);
        lastSpeed = s;
    }
    EXPECT_NEAR(lastSpeed, 2, 1e-3f);
}

TEST(NavAgent, StopsAtTheStoppingDistance) {
    World w(groundWithBox());
    NavAgent& agent = w.crowd.addAgent({-8, 0, -8});
    agent.setStoppingDistance(2);
    ASSERT_TRUE(agent.setDestination({8, 0, -8}));
    w.run(200);
    EXPECT_EQ(agent.velocity(), Vec3{});
    // The distance stays near 2 and does not reach zero, so with a stopping distance set, a wait
    // for zero would not end.
    EXPECT_NEAR(agent.remainingDistance(), 2, 0.1f);
    EXPECT_TRUE(agent.hasPath());
}

TEST(NavAgent, HeadingFollowsTheVelocityOnlyWithRotationControlOn) {
    // 90 degrees per second turns 4.5 in one step, and 720 turns 36. Both reach the 90 of due +x
    // within the 41 steps, the slower one after about 20, and do not turn past it.
    struct Case { bool rotate; float angularSpeed; float afterOneStep; float atEnd; };
    const Case cases[] = {
        {true, 90, 90 * kDt, 90},
        {true, 720, 36, 90},
        {false, 720, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "rotate " << c.rotate << " at " << c.angularSpeed);
        World w(groundWithBox());
        NavAgent& agent = w.crowd.addAgent({-8, 0, -8});  // faces +z, heading 0
        agent.setUpdateRotation(c.rotate);
        agent.setAngularSpeed(c.angularSpeed);
        ASSERT_TRUE(agent.setDestination({8, 0, -8}));  // due +x
        w.crowd.update(kDt);
        EXPECT_NEAR(agent.heading(), c.afterOneStep, 1e-3f);
        w.run(40);
        EXPECT_NEAR(agent.heading(), c.atEnd, 1e-3f);
    }
}

TEST(NavAgent, WarpMovesOntoTheMeshAndDropsThePath) {
    World w(groundWithBox());
    NavAgent& agent = w.crowd.addAgent({-8, 0, 0});
    ASSERT_TRUE(agent.setDestination({8, 0, 0}));
    w.run(10);
    ASSERT_TRUE(agent.warp({5, 1, 5}));
    // The point given is 1 m above the ground; the agent is put on the mesh below it.
    EXPECT_NEAR(distance(agent.position(), {5, 0, 5}), 0, 0.15f);
    EXPECT_FALSE(agent.hasPath());
    EXPECT_EQ(agent.velocity(), Vec3{});

    const Vec3 at = agent.position();
    // A warp to a place without mesh returns false and leaves the agent exactly where it was.
    EXPECT_FALSE(agent.warp({50, 0, 0}));
    EXPECT_EQ(agent.position(), at);
}

TEST(NavAgent, AgentPlacedAwayFromTheMeshWaitsUntilWarpedOntoIt) {
    World w(groundWithBox());
    // Adding an agent off the mesh still gives a usable reference; isOnMesh tells the difference.
    NavAgent& agent = w.crowd.addAgent({50, 0, 0});
    EXPECT_FALSE(agent.isOnMesh());
    EXPECT_FALSE(agent.setDestination({8, 0, 0}));
    agent.setVelocity({1, 0, 0});
    w.run(5);
    // Exact equality: off the mesh, neither the written velocity nor the updates move it.
    EXPECT_EQ(agent.position(), (Vec3{50, 0, 0}));
    ASSERT_TRUE(agent.warp({-8, 0, 0}));
    EXPECT_TRUE(agent.setDestination({8, 0, 0}));
}
