/*
 * Checks in the real game scene which target the task marker picks and where it stands on the
 * radar's dial. Progress is set through saved values before a scene load, or by raising task
 * events in the running scene; a tick then lets the marker follow. Near targets are expected in
 * scale on the dial, far ones on its rim 80 pixels from the centre, and with no target the marker
 * turns invisible.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "app/GameSetup.h"
#include "boss/BossFight.h"
#include "boss/BotForBossController.h"
#include "flow/GameManager.h"
#include "platform/app/Runner.h"
#include "platform/content/JsonContent.h"
#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/storage/SaveKeeper.h"
#include "platform/storage/SavedValues.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/Widgets.h"
#include "platform/view/MeshRenderer.h"
#include "player/PlayerTriggerCollider.h"
#include "radar/TaskMarker.h"

using namespace bl;

namespace {

// The game scene's radar with its task marker, the bird at its start facing ahead (+z).
struct TheTaskMarker : testing::Test {
    // Declared before the engine and so destroyed after it, as the engine's content uses this
    // runner's registry.
    Runner runner;
    Engine engine;
    TaskMarker* marker = nullptr;

    // Registers the types first, since the content is given the registry, and stores its value
    // before the scene loads. The marker may be null here; the first test checks it, as a fatal
    // assertion cannot be used in a constructor.
    TheTaskMarker() {
        registerGame(runner);
        engine.setContent(std::make_unique<JsonContent>(BIRDLANDS_SOURCE_ASSETS, runner.registry()));
        engine.system<SaveKeeper>().values().setInt("tutor", 1);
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
    // The range of sqrt(4950), about 70.4 units, is spread over 80 pixels: 25 units give 28.4
    // pixels and 30 give 34.1, negative because up is negative.
    EXPECT_NEAR(at.x, 25 * 80 / std::sqrt(4950.f), 1);
    EXPECT_NEAR(at.y, -30 * 80 / std::sqrt(4950.f), 1);

    // To scale this would lie hundreds of pixels out, so the marker has to stop at the rim, at +80
    // for behind.
    gem->transform().setPosition({0, gem->transform().position().y, -300});
    engine.tick(1.0 / 40);
    EXPECT_NEAR(offset().x, 0, 0.5);
    EXPECT_NEAR(offset().y, 80, 0.5) << "behind the bird, on the rim";
}

// Wherever the bird has wandered, each task's target is on the dial's rim in its direction, and
// it carries a column of light that shows over the trees.
TEST(TaskTargets, EachTasksTargetIsFoundFromFarAway) {
    struct Case { int mission; const char* tag; Vec3 bird; };
    // Mission 2 is tried from two opposite sides of the map.
    const Case cases[] = {{0, "FindObject", {140, 0, -120}}, {2, "Target", {-150, 0, 100}},
                          {2, "Target", {60, 0, -170}},     {3, "GetBoss", {150, 0, 150}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.tag << " from " << c.bird.x << "," << c.bird.z);
        // A new runner and engine for each case, so that one case's scene and progress do not
        // reach the next.
        Runner runner;
        Engine engine;
        registerGame(runner);
        engine.setContent(std::make_unique<JsonContent>(BIRDLANDS_SOURCE_ASSETS, runner.registry()));
        engine.system<SaveKeeper>().values().setInt("tutor", 1);
        engine.system<SaveKeeper>().values().setInt("Current_Mission", c.mission);
        engine.system<SaveKeeper>().values().setInt("Mission_Max", c.mission);
        engine.loadSceneNow("game");
        engine.tick(1.0 / 40);
        GameObject* bird = engine.find("Player");
        ASSERT_NE(bird, nullptr);
        // The height is kept, and the heading is set to zero so that directions on the dial match
        // those of the world.
        bird->transform().setPosition({c.bird.x, bird->transform().position().y, c.bird.z});
        bird->transform().setEulerAngles({0, 0, 0});
        engine.tick(1.0 / 40);
        auto* marker = engine.findObjectOfType<TaskMarker>();
        ASSERT_NE(marker, nullptr);
        GameObject* goal = marker->target();
        ASSERT_NE(goal, nullptr);
        EXPECT_TRUE(goal->compareTag(c.tag)) << goal->name();
        EXPECT_EQ(marker->getComponent<Image>()->color.a, 1);
        Vec3 off = goal->transform().position() - bird->transform().position();
        Vec2 at = marker->getComponent<UiRect>()->offset;
        EXPECT_NEAR(std::hypot(at.x, at.y), 80, 0.5) << "on the rim";
        // Both angles are measured from straight ahead; y is negated because it grows downwards on
        // the dial.
        float shown = std::atan2(at.x, -at.y), real = std::atan2(off.x, off.z);
        // The remainder brings the difference into half a turn either way, so that angles just
        // left and right of straight behind count as close. The tolerance of 0.02 radians is a
        // little over one degree.
        EXPECT_LT(std::abs(std::remainder(shown - real, 6.2831853f)), 0.02f) << "in the target's direction";
        float tallest = 0;
        // Looks at the direct children and takes the longest side of their meshes, whichever axis
        // it lies on.
        for (Transform* child : goal->transform().children())
            if (auto* look = child->gameObject().getComponent<MeshRenderer>())
                tallest = std::max({tallest, look->size.x, look->size.y, look->size.z});
        EXPECT_GE(tallest, 30) << "a column of light seen from afar";
    }
}

TEST_F(TheTaskMarker, FollowsTheTasksAndHidesWhenNoneIsLeft) {
    // Three finds complete the first task, and the marker moves on to something to eat.
    for (int i = 0; i < 3; ++i) PlayerTriggerCollider::findObjects(engine).raise(TaskType::FindObjects, 1);
    engine.tick(1.0 / 40);
    GameObject* food = marker->target();
    ASSERT_NE(food, nullptr);
    EXPECT_TRUE(food->compareTag("food") || food->compareTag("Nektar")) << food->name();
    // With the missions gone there is no task left to point at.
    engine.destroy(*engine.find("Missions"));
    engine.tick(1.0 / 40);
    engine.tick(1.0 / 40);
    EXPECT_EQ(marker->target(), nullptr);
    EXPECT_EQ(alpha(), 0);
}

// The fight released by the timed find: the marker shows the boss, and once it is down the queen
// bee, which the win still waits for.
TEST_F(TheTaskMarker, ShowsTheBossAndThenTheQueenBee) {
    engine.system<SaveKeeper>().values().setInt("Current_Mission", 3);
    // The fixture has already loaded the scene once. It is loaded again to start at mission 3, so
    // the marker has to be looked up anew.
    engine.loadSceneNow("game");
    engine.tick(1.0 / 40);
    marker = engine.findObjectOfType<TaskMarker>();
    PlayerTriggerCollider::FindObjectForGetBoss(engine).raise(TaskType::FindObjectForTime, 1);
    engine.tick(1.0 / 40);
    auto* fight = engine.findObjectOfType<BossFight>();
    ASSERT_NE(fight, nullptr);
    EXPECT_EQ(marker->target(), &fight->gameObject());
    // Damage equal to the full health brings the boss down in one blow, after which the fight
    // names the marked bee.
    fight->takeDamage(fight->healthMax);
    BotForBossController* queen = fight->markedBee.get();
    ASSERT_NE(queen, nullptr);
    // Read without a tick in between, so the switch from boss to bee must show at once.
    EXPECT_EQ(marker->target(), &queen->gameObject());
    queen->takeDamage(queen->healthMax);
    // Put back to Play before the tick, so that the empty target is checked in a running game.
    GameManager::Instance(engine)->ChangeState("Play");
    engine.tick(1.0 / 40);
    EXPECT_EQ(marker->target(), nullptr);
}

}  // namespace
