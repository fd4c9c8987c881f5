/*
 * Fills a bot world with known animals, food and tagged objects, then compares the counts under
 * "world" in the runner's JSON report; without a game scene that entry is null.
 */
#include "app/GameSetup.h"
#include "creatures/BotFixture.h"
#include "platform/app/Runner.h"

using namespace bl;
using namespace bl::test;

namespace {

struct WorldReport : BotFixture {
    Runner runner;
    WorldReport() { registerGame(runner); }
    nlohmann::json world() { return runner.report(engine, RunOptions{})["world"]; }
};

TEST_F(WorldReport, CountsLiveAnimalsFoodTheHerdAndTheDogs) {
    buildWorld();
    bot("BotFox", {0, 0, 50});
    bot("Dog", {0, 0, 60});
    BotController& deadDog = bot("Dog", {0, 0, 70});
    BotController& deadRat = bot("BotRat", {0, 0, 80});
    object("Stone", "Animal");  // an animal without bot behaviour
    object("Seed", "food");
    object("Seed", "food");
    object("Friend", "ally");
    object("Stranger", "neutral");
    object("Stranger", "neutral");
    frames(1);
    // Both die after one frame alive, and one more frame runs before the report is taken.
    deadDog.healthCurrent = 0;
    deadRat.healthCurrent = 0;
    frames(1);
    nlohmann::json w = world();
    // The fox, the live dog and the stone: 5 animals made, less 2 dead.
    EXPECT_EQ(w["animals"], 3);
    EXPECT_EQ(w["dogs"], 1);
    EXPECT_EQ(w["food"], 2);
    EXPECT_EQ(w["allies"], 1);
    EXPECT_EQ(w["neutral"], 2);
}

TEST_F(WorldReport, IsNullWithoutAGameScene) {
    object("Stone", "Animal");
    EXPECT_TRUE(world().is_null());
}

}  // namespace
