#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

#include "app/GameSetup.h"
#include "flow/GameManager.h"
#include "platform/app/Runner.h"
#include "platform/content/JsonContent.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/storage/SavedValues.h"
#include "player/PlayerController.h"

using namespace bl;

namespace {

// The game scene with a bird that walks to the nearest food and eats it, as a hungry player does.
struct Forager {
    Runner runner;
    Engine engine;
    GameManager* gm = nullptr;
    PlayerController* pc = nullptr;
    GameObject* bird = nullptr;

    Forager() {
        registerGame(runner);
        engine.setContent(std::make_unique<JsonContent>(BIRDLANDS_SOURCE_ASSETS, runner.registry()));
        engine.savedValues().setInt("tutor", 1);
        engine.loadSceneNow("game");
        engine.tick(1.0 / 40);
        gm = GameManager::Instance(engine);
        pc = PlayerController::Instance(engine);
        bird = engine.find("Player");
    }
    GameObject* nearestFood() const {
        GameObject* best = nullptr;
        float bestD = 1e9f;
        std::vector<GameObject*> all = engine.findAllWithTag("food");
        for (GameObject* f : engine.findAllWithTag("Nektar")) all.push_back(f);
        for (GameObject* f : all) {
            if (!f->activeInHierarchy()) continue;
            float d = (f->transform().position() - bird->transform().position()).sqrLength();
            if (d < bestD) bestD = d, best = f;
        }
        return best;
    }
    // One frame of a player who looks at the bar only now and then: below `hungry` of the bar it
    // goes for the nearest food and eats until the bar is full again, else it stands.
    void eatWhenLow(float hungry, bool& eating) {
        float share = pc->foodCurrent / pc->foodMax;
        if (share < hungry) eating = true;
        if (share >= 0.98f) eating = false;
        if (eating) return forage();
        engine.system<Input>().setAxis(Input::Source::Script, "Horizontal", 0);
        engine.system<Input>().setAxis(Input::Source::Script, "Vertical", 0);
        engine.tick(1.0 / 40);
    }
    // One frame of the forager: steer at the nearest food, eat when the button shows.
    void forage() {
        float x = 0, y = 0;
        if (GameObject* food = nearestFood()) {
            Vec3 to = food->transform().position() - bird->transform().position();
            Vec3 f = bird->transform().forward();
            float side = f.z * to.x - f.x * to.z;
            float ahead = f.x * to.x + f.z * to.z;
            x = std::clamp(side * 2 / std::max(0.5f, std::sqrt(to.x * to.x + to.z * to.z)), -1.0f, 1.0f);
            y = ahead > 0 ? 1 : 0.2f;
        }
        engine.system<Input>().setAxis(Input::Source::Script, "Horizontal", x);
        engine.system<Input>().setAxis(Input::Source::Script, "Vertical", y);
        GameObject* eat = engine.find("btnFood");
        if (eat && eat->activeInHierarchy()) pc->PlayerFood();
        engine.tick(1.0 / 40);
    }
};

struct Foraging : testing::Test, Forager {};

TEST_F(Foraging, FoodThatIsEatenIsGoneAndTheWorldGrowsMore) {
    int start = static_cast<int>(engine.findAllWithTag("food").size());
    ASSERT_GT(start, 0);
    int most = start, least = start, seeds = 0;
    for (int i = 0; i < 40 * 120; ++i) {
        int bites = pc->currentEat, coins = gm->playerInfo.xpCurrency;
        forage();
        if (pc->currentEat > bites) {
            // A seed pays ten coins, nectar none.
            int paid = gm->playerInfo.xpCurrency - coins;
            EXPECT_TRUE(paid == 10 || paid == 0) << paid;
            seeds += paid == 10;
        }
        int n = static_cast<int>(engine.findAllWithTag("food").size());
        most = std::max(most, n);
        least = std::min(least, n);
        if (pc->playerType != PlayerType::Ground) pc->Ground();
    }
    EXPECT_GT(seeds, 5) << "the forager found food again and again";
    EXPECT_GT(least, 0) << "there is always food somewhere";
    EXPECT_LE(most, start + 15) << "the spawners refill within their places";
}

// A new player eats when the food bar is low: from the start point, for the first ten minutes,
// looking at the bar at different thresholds, the bird never starves.
TEST(HungryPlayer, APlayerWhoEatsWhenTheBarIsLowDoesNotStarveInTheFirstTenMinutes) {
    for (float hungry : {0.3f, 0.15f, 0.05f}) {
        SCOPED_TRACE(hungry);
        Forager fresh;
        bool eating = false;
        float lowest = 1, lowestHealth = fresh.pc->healthMax;
        for (int i = 0; i < 40 * 600; ++i) {
            fresh.eatWhenLow(hungry, eating);
            if (fresh.pc->playerType != PlayerType::Ground) fresh.pc->Ground();
            lowest = std::min(lowest, fresh.pc->foodCurrent / fresh.pc->foodMax);
            lowestHealth = std::min(lowestHealth, fresh.pc->healthCurrent);
        }
        std::printf("hungry %.2f: lowest food %.1f %%, lowest health %.1f, bites %d\n", hungry, lowest * 100, lowestHealth, fresh.pc->currentEat);
        EXPECT_EQ(fresh.engine.log().countText("Lose"), 0) << "the bird starved";
        EXPECT_GT(fresh.pc->healthCurrent, 0);
    }
}

}  // namespace

namespace {

// Flowers in bloom once stood all over the world and none could be eaten. Each one now is
// nectar: what looks edible is. Its bloom goes when eaten, the green clump stays.
TEST(Nectar, EveryFlowerInBloomIsNectarTheBirdsSensorFinds) {
    Forager world;
    int clumps = 0, nearStart = 0;
    for (GameObject* o : world.engine.allObjects()) {
        if (!o->name().starts_with("Flowers")) continue;
        ++clumps;
        Transform* bloom = o->transform().find("bloom");
        ASSERT_NE(bloom, nullptr) << o->name();
        EXPECT_TRUE(bloom->gameObject().compareTag("Nektar")) << o->name();
        auto* trigger = bloom->gameObject().getComponent<BoxCollider>();
        ASSERT_NE(trigger, nullptr) << o->name();
        EXPECT_TRUE(trigger->isTrigger) << o->name();
    }
    EXPECT_GT(clumps, 30);
    for (GameObject* f : world.engine.findAllWithTag("Nektar"))
        if (distance(f->transform().position(), world.bird->transform().position()) < 20) ++nearStart;
    EXPECT_GE(nearStart, 8) << "nectar where the player starts";
}

}  // namespace
