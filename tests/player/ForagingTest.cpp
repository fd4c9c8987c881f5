#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

#include "app/GameSetup.h"
#include "creatures/BotGenerate.h"
#include "flow/GameManager.h"
#include "platform/app/Runner.h"
#include "platform/content/JsonContent.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/storage/SaveKeeper.h"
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
        engine.system<SaveKeeper>().values().setInt("tutor", 1);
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
            if (std::find(passedOver.begin(), passedOver.end(), f) != passedOver.end()) continue;
            float d = (f->transform().position() - bird->transform().position()).sqrLength();
            if (d < bestD) bestD = d, best = f;
        }
        return best;
    }
    // One frame of a player who looks at the bar only now and then: below `hungry` of the bar it
    // goes for the nearest food and eats until the bar is full again, else it stands.
    // Between meals the player stands, or with a route walks it round, as one on the missions
    // does: the gems, then the totem, far from the food by the start.
    std::vector<Vec3> route;
    size_t leg = 0;
    void eatWhenLow(float hungry, bool& eating) {
        float share = pc->foodCurrent / pc->foodMax;
        if (share < hungry) eating = true;
        if (share >= 0.98f) eating = false;
        if (eating) return forage();
        if (!route.empty()) {
            Vec3 to = route[leg] - bird->transform().position();
            if (to.x * to.x + to.z * to.z < 9) leg = (leg + 1) % route.size();
            steerAt(route[leg]);
        } else {
            engine.system<Input>().setAxis(Input::Source::Script, "Horizontal", 0);
            engine.system<Input>().setAxis(Input::Source::Script, "Vertical", 0);
        }
        engine.tick(1.0 / 40);
    }
    void steerAt(Vec3 target) {
        Vec3 to = target - bird->transform().position();
        Vec3 f = bird->transform().forward();
        float side = f.z * to.x - f.x * to.z;
        float ahead = f.x * to.x + f.z * to.z;
        float x = std::clamp(side * 2 / std::max(0.5f, std::sqrt(to.x * to.x + to.z * to.z)), -1.0f, 1.0f);
        engine.system<Input>().setAxis(Input::Source::Script, "Horizontal", x);
        engine.system<Input>().setAxis(Input::Source::Script, "Vertical", ahead > 0 ? 1 : 0.2f);
    }
    // Food the forager could not get to, behind a trunk or a rock: a player goes for another.
    std::vector<GameObject*> passedOver;
    GameObject* goingFor = nullptr;
    float closest = 0;
    int sinceCloser = 0;
    // One frame of the forager: steer at the nearest food, eat when the button shows.
    void forage() {
        GameObject* food = nearestFood();
        if (food) {
            float d = distance(food->transform().position(), bird->transform().position());
            if (food != goingFor || d < closest - 0.5f) goingFor = food, closest = d, sinceCloser = 0;
            if (++sinceCloser > 40 * 4) passedOver.push_back(food);
        }
        if (food) {
            steerAt(food->transform().position());
        } else {
            engine.system<Input>().setAxis(Input::Source::Script, "Horizontal", 0);
            engine.system<Input>().setAxis(Input::Source::Script, "Vertical", 0);
        }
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
    // Each grower keeps a piece beside it; the spawners round the bird add a dozen at most.
    int growers = 0;
    for (BotGenerate* g : engine.findObjectsOfType<BotGenerate>()) growers += g->botToSpawn.isFoodOrWater;
    EXPECT_LE(most, start + 12 + growers) << "the spawners refill within their places";
}

// A new player eats when the food bar is low: from the start point, for the first ten minutes,
// looking at the bar at different thresholds, standing about or walking the missions' way between
// meals, the bird never starves.
TEST(HungryPlayer, APlayerWhoEatsWhenTheBarIsLowDoesNotStarveInTheFirstTenMinutes) {
    struct Case {
        float hungry;
        bool roams;
    };
    const Case cases[] = {{0.3f, false}, {0.15f, false}, {0.05f, false}, {0.3f, true}, {0.15f, true}};
    for (const Case& c : cases) {
        float hungry = c.hungry;
        SCOPED_TRACE(testing::Message() << hungry << (c.roams ? " roaming" : " standing"));
        Forager fresh;
        Vec3 start = fresh.bird->transform().position();
        // The gems and the totem, as the scene places them round the start.
        if (c.roams)
            for (Vec3 p : {Vec3{25, 0, 30}, Vec3{-30, 0, 20}, Vec3{15, 0, -35}, Vec3{-20, 0, -40}})
                fresh.route.push_back(start + p);
        bool eating = false;
        float lowest = 1, lowestHealth = fresh.pc->healthMax;
        for (int i = 0; i < 40 * 600; ++i) {
            fresh.eatWhenLow(hungry, eating);
            if (fresh.pc->playerType != PlayerType::Ground) fresh.pc->Ground();
            lowest = std::min(lowest, fresh.pc->foodCurrent / fresh.pc->foodMax);
            lowestHealth = std::min(lowestHealth, fresh.pc->healthCurrent);
        }
        std::printf("hungry %.2f%s: lowest food %.1f %%, lowest health %.1f, bites %d\n", hungry, c.roams ? " roaming" : "", lowest * 100, lowestHealth, fresh.pc->currentEat);
        EXPECT_GT(lowest, 0) << "the food bar ran empty";
        EXPECT_EQ(fresh.engine.log().countText("Lose"), 0) << "the bird starved";
        EXPECT_GT(fresh.pc->healthCurrent, 0);
    }
}

// A hungry bird that finds food must be able to fill up there: one bite of a seed pile (2 food)
// or of nectar (15) is four to thirty seconds of the bar, so each piece holds many bites (a seed
// pile half a bar) and is gone after its last.
TEST(FoodBites, EachPieceOfFoodFeedsForSeveralBitesAndIsGoneAfterItsLast) {
    struct Case {
        const char* what;  // a template, or a flower clump of the scenery
        int bites;
        float foodPerBite;
    };
    const Case cases[] = {
        {"Food/Seed", 25, 2}, {"Bots/Berries", 20, 2}, {"Bots/Mushrooms", 20, 2},
        {"Food/Flower", 6, 15}, {"Flowers84", 4, 15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Forager world;
        // Far from the start's food, so that the sensor meets only this piece.
        world.bird->transform().setPosition({150, world.bird->transform().position().y, 150});
        world.engine.tick(1.0 / 40);
        Transform* front = world.pc->trForward.get();
        ASSERT_NE(front, nullptr);
        Vec3 at = front->position();
        GameObject* placed = nullptr;
        if (GameObject* clump = world.engine.find(c.what)) {
            GameObject* copy = world.engine.instantiate(*clump, {}, {});
            Transform* bloom = copy->transform().find("bloom");
            ASSERT_NE(bloom, nullptr);
            copy->transform().setPosition(at - (bloom->position() - copy->transform().position()) - Vec3{0, 0.4f, 0});
            placed = &bloom->gameObject();
        } else {
            placed = world.engine.instantiate(c.what, at - Vec3{0, 0.25f, 0});
        }
        ASSERT_NE(placed, nullptr);
        Ref<GameObject> food = placed;
        int bites = 0;
        float fed = 0;
        for (int i = 0; i < 40 * 120 && food; ++i) {
            world.pc->foodCurrent = 0;
            world.pc->healthCurrent = world.pc->healthMax;
            GameObject* eat = world.engine.find("btnFood");
            if (eat && eat->activeInHierarchy()) world.pc->PlayerFood();
            int before = world.pc->currentEat;
            world.engine.tick(1.0 / 40);
            if (world.pc->currentEat > before) {
                ++bites;
                fed += world.pc->foodCurrent;
            }
        }
        EXPECT_FALSE(food) << "gone after its last bite";
        EXPECT_EQ(bites, c.bites);
        EXPECT_NEAR(fed, c.bites * c.foodPerBite, c.bites * 0.5f);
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
