/*
 * Plays the opening missions of the real game scene from end to end without a bird, a dog or a
 * ring ever being touched. The fixture loads the scene, and each test then raises the class events
 * that gameplay would raise and runs frames by hand at 1/40 s. Finishing a task may bring up a
 * panel that pauses play, so the next event comes after that panel's button has been clicked. All
 * steps share one engine, which makes the order of the calls in the long test part of what it
 * checks.
 */
#include <gtest/gtest.h>

#include <memory>

#include "app/GameSetup.h"
#include "creatures/BossFight.h"
#include "creatures/BotController.h"
#include "creatures/BotForBossController.h"
#include "flow/GameManager.h"
#include "missions/Mission.h"
#include "missions/MissionManager.h"
#include "missions/Task.h"
#include "platform/app/Runner.h"
#include "platform/content/JsonContent.h"
#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/storage/SavedValues.h"
#include "platform/ui/Widgets.h"
#include "player/PlayerController.h"
#include "player/PlayerTriggerCollider.h"

using namespace bl;

namespace {

// The game scene's own first chain, played by raising the events the bird would.
struct FirstChain : testing::Test {
    Runner runner;
    Engine engine;
    GameManager* gm = nullptr;
    MissionManager* missions = nullptr;

    FirstChain() {
        // Registration comes before the content is built, because JsonContent is handed the
        // runner's registry.
        registerGame(runner);
        engine.setContent(std::make_unique<JsonContent>(BIRDLANDS_SOURCE_ASSETS, runner.registry()));
        engine.savedValues().setInt("tutor", 1);  // past the first tutorial panel, which waits for its button
        engine.loadSceneNow("game");
        // One frame runs before the managers are looked up, so that the scene's objects have
        // started and the first task is active.
        engine.tick(1.0 / 40);
        gm = GameManager::Instance(engine);
        missions = MissionManager::Instance(engine);
    }

    // Paths start below Canvas/screenGame, for example "tutorEat/btnStatePlay". A missing child
    // gives null, but Canvas itself has to be in the scene.
    GameObject* hud(const std::string& path) {
        Transform* t = engine.find("Canvas")->transform().find("screenGame/" + path);
        return t ? &t->gameObject() : nullptr;
    }
    std::string mission() const { return missions->currentMission ? missions->currentMission->gameObject().name() : "none"; }
    std::string task() const { return missions->activeTask() ? missions->activeTask()->name : "none"; }
    // The panel the task put up is shown and its button lets play go on.
    void closePanel(const std::string& panel) {
        // A failed ASSERT here leaves only this helper, not the test that called it, so later
        // failures in the same test may just follow from this one.
        GameObject* p = hud(panel);
        ASSERT_NE(p, nullptr) << panel;
        EXPECT_TRUE(p->activeSelf()) << panel;
        EXPECT_EQ(gm->gameState, GameManager::GameState::Pause) << panel;
        ASSERT_TRUE(hud(panel + "/btnStatePlay")->getComponent<Button>()->click()) << panel;
        engine.tick(1.0 / 40);
    }
    // Then a frame, in which a mission that follows starts its first task.
    void raise(const ClassEvent<TaskType, int>& event, TaskType type, int times) {
        // Every raise adds 1, so a task that needs three takes three raises. The event is looked
        // up per engine, which keeps tests from hearing each other.
        for (int i = 0; i < times; ++i) event(engine).raise(type, 1);
        engine.tick(1.0 / 40);
    }
};

TEST_F(FirstChain, FourMissionsLeadThroughEveryTaskKindToTheBossFightAndItsWin) {
    ASSERT_NE(missions, nullptr);
    ASSERT_EQ(missions->missions.size(), 4u);
    EXPECT_EQ(gm->gameState, GameManager::GameState::Play) << "the first task has no panel";
    EXPECT_EQ(hud("missionLabel")->getComponent<Text>()->text, "Find the three gems 0/3");
    // Taken before the first task can pay, so the later difference is exactly the rewards of this
    // chain.
    const int before = gm->playerInfo.xpCurrency;

    raise(PlayerTriggerCollider::findObjects, TaskType::FindObjects, 3);
    EXPECT_EQ(task(), "Eat seeds or flowers");
    closePanel("tutorEat");
    raise(PlayerController::EatMission, TaskType::Eat, 3);
    EXPECT_EQ(mission(), "DogFight");
    EXPECT_EQ(task(), "Defeat a dog");
    closePanel("tutorAttack");
    raise(BotController::KillDogMission, TaskType::Kill_Dog, 1);
    EXPECT_EQ(mission(), "SkyRings");
    EXPECT_EQ(task(), "Fly through the rings");
    closePanel("TutorJoystick");
    raise(PlayerTriggerCollider::GoToTargetMission, TaskType::GoToTarget, 3);
    EXPECT_EQ(mission(), "TheTotem");
    EXPECT_EQ(task(), "Find the totem in time");
    closePanel("tutorGetBoss");
    // Forty frames of 1/40 s are one second of play, and the clock runs only because closePanel
    // has lifted the pause.
    for (int i = 0; i < 40; ++i) engine.tick(1.0 / 40);
    EXPECT_EQ(hud("missionTimer")->getComponent<Text>()->text, "Seconds: 119");

    raise(PlayerTriggerCollider::FindObjectForGetBoss, TaskType::FindObjectForTime, 1);
    EXPECT_EQ(task(), "none");
    // One amount for each of the five finished tasks, 900 together.
    EXPECT_EQ(gm->playerInfo.xpCurrency, before + 200 + 50 + 150 + 200 + 300);
    EXPECT_FALSE(hud("missionTimer")->activeSelf());
    GameObject* fight = engine.find("PigeonZilla");
    ASSERT_NE(fight, nullptr) << "the boss fight is released";
    ASSERT_TRUE(hud("tutorBoss")->activeSelf());
    ASSERT_TRUE(hud("tutorBoss/btnStatePlay")->getComponent<Button>()->click());
    engine.tick(1.0 / 40);
    EXPECT_EQ(gm->gameState, GameManager::GameState::Play) << "the fight is on";

    auto* boss = engine.find("PigeonZillaBoss")->getComponent<BossFight>();
    auto* queen = boss->markedBee.get();
    ASSERT_NE(queen, nullptr);
    // Both the boss and its marked bee take their full health as damage, and the three frames
    // after that let the deaths work through to the game state.
    boss->takeDamage(boss->healthMax);
    queen->takeDamage(queen->healthMax);
    for (int i = 0; i < 3; ++i) engine.tick(1.0 / 40);
    EXPECT_FALSE(engine.find("BeeHive")) << "the queen's death closes the hive";
    EXPECT_EQ(gm->gameState, GameManager::GameState::Win);
    EXPECT_TRUE(gm->screenWin->activeSelf());
    // The mission has a single task, so index 1 means finished. The -1 default would show that the
    // key was never written.
    EXPECT_EQ(engine.savedValues().getInt("Mission_TheTotem_progress", -1), 1);
}

TEST_F(FirstChain, ThePickupsOfATaskStayHiddenUntilItsTurn) {
    // A lookup by name that finds nothing counts as hidden here.
    for (const char* ring : {"TargetGround", "TargetAir1", "TargetAir2"}) EXPECT_FALSE(engine.find(ring)) << ring;
    EXPECT_TRUE(engine.find("Gem1")) << "the first find shows its first gem";
    EXPECT_FALSE(engine.find("Gem2"));
    EXPECT_FALSE(engine.find("BossTotem"));
}

}  // namespace
