/*
 * Puts a wall and a probe with RayCastPlace into a bare engine scene and checks what a frame's
 * look ahead does to a button. A test calls build() first, since the pointers to the controller,
 * button and probe are null until then, then picks the player type and ticks the engine. The
 * results are read from the button's active state and from the texts counted in the engine's log.
 */
#include <gtest/gtest.h>

#include "flow/GameManager.h"
#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "player/PlayerController.h"
#include "player/RayCastPlace.h"

using namespace bl;

namespace {

constexpr double kFrame = 1.0 / 40;

// A bird's probe 2 m before a wall; the player controller on "GameManager" says what it is.
struct LandingProbeTest : testing::Test {
    Engine engine;
    PlayerController* pc = nullptr;
    GameObject* button = nullptr;
    GameObject* probe = nullptr;

    void build(Vec3 probeAt, const char* wallTag = "Untagged") {
        GameObject& holder = engine.createObject("GameManager");
        holder.addComponent<GameManager>();
        pc = &holder.addComponent<PlayerController>();
        button = &engine.createObject("btnGrnd");
        GameObject& wall = engine.createObject("wall");
        wall.setTag(wallTag);
        wall.transform().setPosition({0, 0, 3});
        // The wall is 1 thick around z = 3, so its near face is at z = 2.5; a probe at z = 1.4 is
        // 1.1 away.
        wall.addComponent<BoxCollider>().size = {4, 4, 1};
        probe = &engine.createObject("probe");
        probe->transform().setPosition(probeAt);
        probe->addComponent<RayCastPlace>().btnGrnd = button;
    }
};

TEST_F(LandingProbeTest, AFlyingBirdRightBeforeSomethingGetsTheButtonAWalkingOneLosesIt) {
    build({0, 0, 1.4f});  // the wall's face is 1.1 m ahead: within 0.25 + 1
    pc->playerType = PlayerType::Bird;
    button->setActive(false);
    engine.tick(kFrame);
    EXPECT_TRUE(button->activeSelf());
    EXPECT_EQ(engine.log().countText("Shoot"), 1);
    EXPECT_EQ(engine.log().countText("CanDamage"), 1);
    pc->playerType = PlayerType::Ground;
    engine.tick(kFrame);
    EXPECT_FALSE(button->activeSelf());
    EXPECT_EQ(engine.log().countText("CanDamage"), 1);
}

TEST_F(LandingProbeTest, NothingAheadLeavesTheButtonAsItIs) {
    // From z = -3 the wall's face is 5.5 away, beyond the probe's reach. Both starting states are
    // tried because a probe that forced either one would pass half of the loop.
    build({0, 0, -3});
    for (bool shown : {true, false}) {
        button->setActive(shown);
        engine.tick(kFrame);
        EXPECT_EQ(button->activeSelf(), shown);
    }
    EXPECT_EQ(engine.log().countText("Shoot"), 0);
}

TEST_F(LandingProbeTest, SomethingTaggedNullNeverOffersALanding) {
    build({0, 0, 1.4f}, "null");
    pc->playerType = PlayerType::Bird;
    engine.tick(kFrame);
    EXPECT_FALSE(button->activeSelf());
}

}  // namespace
