#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "app/GameSetup.h"
#include "boss/BossFight.h"
#include "boss/BotForBossController.h"
#include "creatures/BotGenerate.h"
#include "creatures/BotController.h"
#include "flow/GameManager.h"
#include "missions/Mission.h"
#include "missions/MissionManager.h"
#include "missions/Task.h"
#include "platform/app/Runner.h"
#include "platform/content/JsonContent.h"
#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/storage/SaveKeeper.h"
#include "platform/storage/SavedValues.h"
#include "platform/ui/Button.h"
#include "platform/ui/Widgets.h"
#include "player/PlayerController.h"
#include "player/PlayerTriggerCollider.h"
#include "TempDir.h"

using namespace bl;

namespace {

// The game scene's own first chain, played by raising the events the bird would.
struct ChainWorld {
    Runner runner;
    Engine engine;
    GameManager* gm = nullptr;
    MissionManager* missions = nullptr;

    ChainWorld() {
        registerGame(runner);
        engine.setContent(std::make_unique<JsonContent>(BIRDLANDS_SOURCE_ASSETS, runner.registry()));
        engine.system<SaveKeeper>().values().setInt("tutor", 1);  // past the first tutorial panel, which waits for its button
        engine.loadSceneNow("game");
        engine.tick(1.0 / 40);
        gm = GameManager::Instance(engine);
        missions = MissionManager::Instance(engine);
    }

    GameObject* hud(const std::string& path) {
        Transform* t = engine.find("Canvas")->transform().find("screenGame/" + path);
        return t ? &t->gameObject() : nullptr;
    }
    std::string mission() const { return missions->currentMission ? missions->currentMission->gameObject().name() : "none"; }
    std::string task() const { return missions->activeTask() ? missions->activeTask()->name : "none"; }
    // The panel the task put up is shown and its button lets play go on.
    void closePanel(const std::string& panel) {
        GameObject* p = hud(panel);
        ASSERT_NE(p, nullptr) << panel;
        EXPECT_TRUE(p->activeSelf()) << panel;
        EXPECT_EQ(gm->gameState, GameManager::GameState::Pause) << panel;
        ASSERT_TRUE(hud(panel + "/btnStatePlay")->getComponent<Button>()->click()) << panel;
        engine.tick(1.0 / 40);
    }
    // Then a frame, in which a mission that follows starts its first task.
    void raise(const ClassEvent<TaskType, int>& event, TaskType type, int times) {
        for (int i = 0; i < times; ++i) event(engine).raise(type, 1);
        engine.tick(1.0 / 40);
    }
    // Plays the first three missions up to the timed find, whose panel is up. The roaming
    // animals are sent off, so that minutes of countdown run quickly.
    void reachTheTotem() {
        engine.destroy(*engine.find("Creatures"));
        raise(PlayerTriggerCollider::findObjects, TaskType::FindObjects, 3);
        closePanel("tutorEat");
        raise(PlayerController::EatMission, TaskType::Eat, 3);
        closePanel("tutorAttack");
        raise(BotController::KillDogMission, TaskType::Kill_Dog, 1);
        closePanel("TutorJoystick");
        raise(PlayerTriggerCollider::GoToTargetMission, TaskType::GoToTarget, 3);
        ASSERT_EQ(task(), "Find the totem in time");
    }
    // Seconds of real time in frames of a tenth of a second, enough for a countdown; a paused
    // game takes them in whole seconds.
    void seconds(double s, double frame = 0.1) {
        for (double t = 0; t < s - 1e-9; t += frame) engine.tick(frame);
    }
    std::string countdown() { return hud("missionTimer")->getComponent<Text>()->text; }
    void click(const std::string& path) {
        ASSERT_TRUE(hud(path)->getComponent<Button>()->click()) << path;
        engine.tick(1.0 / 40);
    }
};

struct FirstChain : testing::Test, ChainWorld {};

TEST_F(FirstChain, FourMissionsLeadThroughEveryTaskKindToTheBossFightAndItsWin) {
    ASSERT_NE(missions, nullptr);
    ASSERT_EQ(missions->missions.size(), 4u);
    EXPECT_EQ(gm->gameState, GameManager::GameState::Play) << "the first task has no panel";
    EXPECT_EQ(hud("missionLabel")->getComponent<Text>()->text, "Find the three gems 0/3");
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
    for (int i = 0; i < 40; ++i) engine.tick(1.0 / 40);
    EXPECT_EQ(hud("missionTimer")->getComponent<Text>()->text, "Seconds: 119");

    raise(PlayerTriggerCollider::FindObjectForGetBoss, TaskType::FindObjectForTime, 1);
    EXPECT_EQ(task(), "none");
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
    boss->takeDamage(boss->healthMax);
    queen->takeDamage(queen->healthMax);
    for (int i = 0; i < 3; ++i) engine.tick(1.0 / 40);
    EXPECT_FALSE(engine.find("BeeHive")) << "the queen's death closes the hive";
    EXPECT_EQ(gm->gameState, GameManager::GameState::Win);
    EXPECT_TRUE(gm->screenWin->activeSelf());
    EXPECT_EQ(engine.system<SaveKeeper>().values().getInt("Mission_TheTotem_progress", -1), 1);
}

TEST_F(FirstChain, ThePickupsOfATaskStayHiddenUntilItsTurn) {
    // A lookup by name that finds nothing counts as hidden here.
    for (const char* ring : {"TargetGround", "TargetAir1", "TargetAir2"}) EXPECT_FALSE(engine.find(ring)) << ring;
    EXPECT_TRUE(engine.find("Gem1")) << "the first find shows its first gem";
    EXPECT_FALSE(engine.find("Gem2"));
    EXPECT_FALSE(engine.find("BossTotem"));
}

// A bird that goes where the chain sends it finds food there too: a player starved on the way to
// the gems and the totem, far from the food by the start. Food grows again within a few steps of
// every place a task shows.
TEST_F(FirstChain, FoodGrowsBesideEveryPlaceTheChainSendsTheBird) {
    std::vector<Vec3> growers;
    for (BotGenerate* g : engine.findObjectsOfType<BotGenerate>())
        if (g->botToSpawn.isFoodOrWater) growers.push_back(g->transform().position());
    Transform& pickups = engine.find("Pickups")->transform();
    for (const char* place : {"Gem1", "Gem2", "Gem3", "BossTotem", "RingsNear/TargetGround", "RingsNear/TargetAir1"}) {
        Transform* at = pickups.find(place);
        ASSERT_NE(at, nullptr) << place;
        Vec3 p = at->position();
        float nearest = 1e9f;
        for (Vec3 g : growers) nearest = std::min(nearest, std::hypot(g.x - p.x, g.z - p.z));
        EXPECT_LT(nearest, 15) << place;
    }
}

// Each step of the chain reaches the disk when it is taken, with the coins it paid: a session whose
// window went away forty minutes in kept nothing, the store had been written only at the start.
TEST_F(FirstChain, EachStepOfTheChainIsOnDiskAtOnceWithItsCoins) {
    struct Case {
        int finds, eats;
        const char* key;
        int value;
    };
    const Case cases[] = {
        {1, 0, "xpCurrency", -1},
        {3, 0, "Mission_FirstSteps_progress", 1},
        {3, 3, "Current_Mission", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.finds << " finds, " << c.eats << " eats");
        ChainWorld fresh;
        test::TempDir dir;
        fresh.engine.system<SaveKeeper>().setValues(SavedValues::open(dir.path()));
        fresh.raise(PlayerTriggerCollider::findObjects, TaskType::FindObjects, c.finds);
        if (c.eats) {
            fresh.closePanel("tutorEat");
            fresh.raise(PlayerController::EatMission, TaskType::Eat, c.eats);
        }
        auto disk = SavedValues::open(dir.path());
        if (c.value < 0) {
            EXPECT_FALSE(disk->hasKey("Mission_FirstSteps_progress")) << "a gem found is not yet a step";
        } else {
            EXPECT_EQ(disk->getInt(c.key, -1), c.value);
            EXPECT_EQ(disk->getInt("xpCurrency", -1), fresh.gm->playerInfo.xpCurrency) << "the coins with the step";
        }
    }
}

TEST_F(FirstChain, FoundTooLateTheFailurePanelShowsAndTheFindCanBeTriedAgain) {
    reachTheTotem();
    closePanel("tutorGetBoss");
    seconds(121);
    EXPECT_EQ(countdown(), "Seconds: 0");
    EXPECT_EQ(engine.log().countText("Time left"), 1);
    raise(PlayerTriggerCollider::FindObjectForGetBoss, TaskType::FindObjectForTime, 1);
    const int coins = gm->playerInfo.xpCurrency;
    EXPECT_EQ(engine.log().countText("GET BOSSS"), 1);
    EXPECT_TRUE(hud("notGetBoss")->activeSelf());
    EXPECT_EQ(gm->gameState, GameManager::GameState::Pause);
    EXPECT_TRUE(hud("missionTimer")->activeSelf()) << "the countdown stays at 0";
    EXPECT_FALSE(engine.find("PigeonZilla")) << "no boss for a late find";
    EXPECT_FALSE(hud("tutorBoss")->activeSelf());

    click("notGetBoss/btnTryAgain");
    engine.tick(1.0 / 40);
    engine.tick(1.0 / 40);
    gm = GameManager::Instance(engine);
    missions = MissionManager::Instance(engine);
    EXPECT_EQ(mission(), "TheTotem");
    EXPECT_EQ(task(), "Find the totem in time") << "the timed find starts over";
    EXPECT_TRUE(hud("tutorGetBoss")->activeSelf());
    EXPECT_EQ(countdown(), "Seconds: 120");
    EXPECT_TRUE(engine.find("BossTotem")) << "a new totem to find";
    EXPECT_EQ(gm->playerInfo.xpCurrency, coins) << "what the bird earned is kept";
}

// Neither the task's own panel nor the pause screen counts against the 120 seconds.
TEST_F(FirstChain, TimeSpentPausedDoesNotCountAgainstTheCountdown) {
    reachTheTotem();
    seconds(200, 1);
    closePanel("tutorGetBoss");
    EXPECT_EQ(countdown(), "Seconds: 120");
    seconds(60);
    EXPECT_EQ(countdown(), "Seconds: 60");
    click("btnChangeState_Pause");
    EXPECT_EQ(gm->gameState, GameManager::GameState::Pause);
    seconds(100, 1);
    EXPECT_EQ(countdown(), "Seconds: 60");
    ASSERT_TRUE(engine.find("Canvas")->transform().find("screenPause/btnStatePlay")->gameObject().getComponent<Button>()->click());
    seconds(59);
    EXPECT_EQ(countdown(), "Seconds: 1");
    raise(PlayerTriggerCollider::FindObjectForGetBoss, TaskType::FindObjectForTime, 1);
    EXPECT_TRUE(engine.find("PigeonZilla")) << "found in time after 219 seconds of pauses";
    EXPECT_FALSE(hud("notGetBoss")->activeSelf());
}

}  // namespace
