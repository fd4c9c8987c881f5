/*
 * Loads the game scene and checks which object the radar's task marker points at, where it sits on
 * the dial and when it is hidden. The tests move objects, raise task events or damage creatures,
 * then read the result through target(), offset() and alpha().
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "app/GameSetup.h"
#include "creatures/BossFight.h"
#include "creatures/BotForBossController.h"
#include "flow/GameManager.h"
#include "platform/app/Runner.h"
#include "platform/content/JsonContent.h"
#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/storage/SavedValues.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/Widgets.h"
#include "player/PlayerTriggerCollider.h"
#include "world/TaskMarker.h"

using namespace bl;

namespace {

// The game scene's radar with its task marker, the bird at its start facing ahead (+z).
struct TheTaskMarker : testing::Test {
    Runner runner;
    Engine engine;
    // Belongs to the loaded scene, so a test that loads the scene again must look it up again.
    TaskMarker* marker = nullptr;

    TheTaskMarker() {
        registerGame(runner);
        engine.setContent(std::make_unique<JsonContent>(BIRDLANDS_SOURCE_ASSETS, runner.registry()));
        // Saved values are written before the scene is loaded, so that it starts with them.
        engine.savedValues().setInt("tutor", 1);
        engine.loadSceneNow("game");
        engine.tick(1.0 / 40);
        marker = engine.findObjectOfType<TaskMarker>();
    }
    Vec2 offset() const { return marker->getComponent<UiRect>()->offset; }
    float alpha() const { return marker->getComponent<Image>()->color.a; }
};

TEST_F(TheTaskMarker, PointsToTheGemOnTheDialAndWaitsOnTheRimForAFarTarget) {
    ASSERT_NE(marker, nullptr);
    GameObject* gem = marker->target();
    ASSERT_NE(gem, nullptr);
    EXPECT_EQ(gem->name(), "Gem1");
    EXPECT_EQ(alpha(), 1);
    // 25 to the right and 30 ahead: up and to the right, 80 pixels to 70.4 units.
    Vec2 at = offset();
    // The divisor is about 70.4, so the marker is expected near (28.4, -34.1). The y offset grows
    // downwards, which makes a target ahead negative.
    EXPECT_NEAR(at.x, 25 * 80 / std::sqrt(4950.f), 1);
    EXPECT_NEAR(at.y, -30 * 80 / std::sqrt(4950.f), 1);

    gem->transform().setPosition({0, gem->transform().position().y, -300});
    engine.tick(1.0 / 40);
    EXPECT_NEAR(offset().x, 0, 0.5);
    // Unlimited, 300 units would give about 341 pixels; the marker stops at 80.
    EXPECT_NEAR(offset().y, 80, 0.5) << "behind the bird, on the rim";
}

TEST_F(TheTaskMarker, FollowsTheTasksAndHidesWhenNoneIsLeft) {
    // Three finds of one each complete the search, and the marker moves on to food.
    for (int i = 0; i < 3; ++i) PlayerTriggerCollider::findObjects(engine).raise(TaskType::FindObjects, 1);
    engine.tick(1.0 / 40);
    GameObject* food = marker->target();
    ASSERT_NE(food, nullptr);
    EXPECT_TRUE(food->compareTag("food") || food->compareTag("Nektar")) << food->name();
    engine.destroy(*engine.find("Missions"));
    engine.tick(1.0 / 40);
    engine.tick(1.0 / 40);
    EXPECT_EQ(marker->target(), nullptr);
    // Hidden by transparency: the marker object stays and its image can still be read.
    EXPECT_EQ(alpha(), 0);
}

// The fight released by the timed find: the marker shows the boss, and once it is down the queen
// bee, which the win still waits for.
TEST_F(TheTaskMarker, ShowsTheBossAndThenTheQueenBee) {
    engine.savedValues().setInt("Current_Mission", 3);
    engine.loadSceneNow("game");
    engine.tick(1.0 / 40);
    // The pointer from the fixture refers to the scene that was just replaced.
    marker = engine.findObjectOfType<TaskMarker>();
    PlayerTriggerCollider::FindObjectForGetBoss(engine).raise(TaskType::FindObjectForTime, 1);
    engine.tick(1.0 / 40);
    auto* fight = engine.findObjectOfType<BossFight>();
    ASSERT_NE(fight, nullptr);
    EXPECT_EQ(marker->target(), &fight->gameObject());
    // One hit of full health brings the boss down. The target is checked without a tick in
    // between, so target() must follow the fight's state at once.
    fight->takeDamage(fight->healthMax);
    BotForBossController* queen = fight->markedBee.get();
    ASSERT_NE(queen, nullptr);
    EXPECT_EQ(marker->target(), &queen->gameObject());
    queen->takeDamage(queen->healthMax);
    GameManager::Instance(engine)->ChangeState("Play");
    engine.tick(1.0 / 40);
    EXPECT_EQ(marker->target(), nullptr);
}

}  // namespace
