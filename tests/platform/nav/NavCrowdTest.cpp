/*
 * Drives a crowd of agents over a small mesh in fixed time steps and checks how they affect one
 * another. Each test builds a mesh, then a crowd on it, adds agents and calls update, in some
 * cases after setting a destination. Agents are held by reference while others are added or
 * removed, so those references must survive changes to the crowd.
 */
#include "platform/nav/NavCrowd.h"

#include "platform/nav/NavTestScenes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace bl;
using namespace bl::navtest;

namespace {

// All five straight routes pass over the box in the middle, so the agents have to bend round it,
// at speeds from 2 to 4. The 150 updates cover 3.75 s.
std::vector<Vec3> runScene() {
    NavMesh mesh(groundWithBox(), smallSettings());
    NavCrowd crowd(mesh);
    const Vec3 starts[] = {{-8, 0, -1}, {-8, 0, 1}, {-7, 0, 0}, {8, 0, 0.5f}, {0, 0, -8}};
    const Vec3 targets[] = {{8, 0, 1}, {8, 0, -1}, {7, 0, 0}, {-8, 0, 0}, {0, 0, 8}};
    for (int i = 0; i < 5; ++i) {
        NavAgent& a = crowd.addAgent(starts[i]);
        a.setSpeed(2.0f + i * 0.5f);
        a.setDestination(targets[i]);
    }
    for (int i = 0; i < 150; ++i) crowd.update(0.025f);
    std::vector<Vec3> out;
    for (size_t i = 0; i < crowd.agentCount(); ++i) out.push_back(crowd.agent(i).position());
    return out;
}

}  // namespace

TEST(NavCrowd, TwoIdenticalRunsGiveIdenticalPositions) {
    const std::vector<Vec3> a = runScene();
    const std::vector<Vec3> b = runScene();
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) EXPECT_EQ(a[i], b[i]) << "agent " << i;
}

TEST(NavCrowd, OverlappingAgentsArePushedApart) {
    NavMesh mesh(groundWithBox(), smallSettings());
    NavCrowd crowd(mesh);
    NavAgent& a = crowd.addAgent({-6, 0, 5});
    // This agent starts exactly on the first, so the pair has no direction between them to be
    // pushed along.
    NavAgent& b = crowd.addAgent({-6, 0, 5});
    NavAgent& c = crowd.addAgent({-5.7f, 0, 5});
    for (int i = 0; i < 10; ++i) crowd.update(0.05f);
    const float reach = a.radius() + b.radius() - 0.02f;
    EXPECT_GE(distance(a.position(), b.position()), reach);
    EXPECT_GE(distance(b.position(), c.position()), reach);
    EXPECT_GE(distance(a.position(), c.position()), reach);
}

TEST(NavCrowd, NeighboursDoNotHoldAnAgentShortOfAFreeTarget) {
    NavMesh mesh(groundWithBox(), smallSettings());
    NavCrowd crowd(mesh);
    crowd.addAgent({-4, 0, 6});
    crowd.addAgent({-4, 0, 4});
    NavAgent& mover = crowd.addAgent({-8, 0, 5});
    // The target is between the two standing agents, clear of both of their radii.
    ASSERT_TRUE(mover.setDestination({-4, 0, 5}));
    for (int i = 0; i < 200; ++i) crowd.update(0.05f);
    const Vec3 p = mover.position();
    EXPECT_LT(std::hypot(p.x + 4, p.z - 5), 0.01f);
}

TEST(NavCrowd, DisabledAgentsAreNotPushed) {
    NavMesh mesh(groundWithBox(), smallSettings());
    NavCrowd crowd(mesh);
    NavAgent& still = crowd.addAgent({-6, 0, 5});
    still.setEnabled(false);
    const Vec3 at = still.position();
    NavAgent& other = crowd.addAgent({-6.2f, 0, 5});
    crowd.update(0.05f);
    EXPECT_EQ(still.position(), at);
    // The gap stays at the starting 0.2 m, so a disabled agent does not push its neighbour either.
    EXPECT_NEAR(distance(other.position(), at), 0.2f, 1e-4f);
}

TEST(NavCrowd, RemovedAgentIsNoLongerMoved) {
    NavMesh mesh(groundWithBox(), smallSettings());
    NavCrowd crowd(mesh);
    NavAgent& a = crowd.addAgent({-8, 0, 5});
    NavAgent& b = crowd.addAgent({-8, 0, -5});
    b.setDestination({8, 0, -5});
    crowd.removeAgent(a);
    ASSERT_EQ(crowd.agentCount(), 1u);
    // Removing the first agent moves b to index 0 but must leave it at the same address.
    EXPECT_EQ(&crowd.agent(0), &b);
    crowd.update(0.05f);
    EXPECT_GT(b.position().x, -8.0f);
}
