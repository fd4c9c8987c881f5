/*
 * Runs a navigation surface and an agent as components inside a ticking engine. The fixture lays
 * flat terrain, puts a wall across the direct route and places an agent on one side of it. The
 * tests then set a destination or move the transform, advance time through run, and read the
 * transform back.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshSurface.h"
#include "platform/nav/NavModifier.h"
#include "platform/nav/NavSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/terrain/Terrain.h"

using namespace bl;

namespace {

struct NavScene : testing::Test {
    Engine engine;
    NavMeshAgent* agent = nullptr;

    NavScene() {
        GameObject& ground = engine.createObject("ground");
        auto& t = ground.addComponent<Terrain>();
        t.size = 40;
        t.resolution = 41;
        t.hillHeight = 0;
        ground.addComponent<NavMeshSurface>();
        GameObject& wall = engine.createObject("wall");
        wall.transform().setPosition({0, 1, 0});
        wall.addComponent<BoxCollider>().size = {10, 2, 2};
        GameObject& car = engine.createObject("car");
        car.transform().setPosition({0, 0, -8});
        agent = &car.addComponent<NavMeshAgent>();
        agent->speed = 6;
    }
    void run(float seconds) {
        // The tick count is cut to a whole number: run(0.1f) gives 4 ticks of 1/40 s.
        for (int i = 0; i < static_cast<int>(seconds * 40); ++i) engine.tick(1.0 / 40);
    }
};

}  // namespace

TEST_F(NavScene, AnAgentWalksAroundAWallToItsDestination) {
    EXPECT_FLOAT_EQ(agent->remainingDistance(), 0) << "no path yet";
    ASSERT_TRUE(agent->setDestination({0, 0, 8}));
    float start = agent->remainingDistance();
    EXPECT_GT(start, 16) << "the path goes round the wall";
    run(1);
    EXPECT_LT(agent->remainingDistance(), start);
    bool crossedWall = false;
    for (int i = 0; i < 200 && agent->remainingDistance() > 0.3f; ++i) {
        // At speed 6 the agent covers about 0.6 m between samples, less than the 1 m depth of the
        // band tested below, so a straight walk through the wall would be seen.
        run(0.1f);
        Vec3 p = agent->transform().position();
        if (std::fabs(p.x) < 4.5f && std::fabs(p.z) < 0.5f) crossedWall = true;
    }
    Vec3 p = agent->transform().position();
    EXPECT_NEAR(p.x, 0, 0.5f);
    EXPECT_NEAR(p.z, 8, 0.5f);
    EXPECT_FALSE(crossedWall);
}

TEST_F(NavScene, MovingTheTransformByHandWarpsTheAgent) {
    // Ticking first lets the agent run at its old place, so the second run shows whether it
    // follows the transform or drags it back.
    run(0.1f);
    agent->transform().setPosition({10, 0, 10});
    run(0.1f);
    EXPECT_NEAR(agent->transform().position().x, 10, 0.2f);
    EXPECT_TRUE(agent->isOnNavMesh());
}
