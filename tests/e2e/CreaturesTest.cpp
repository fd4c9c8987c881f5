/*
 * Plays the game scene headless with scripted input and judges what the bird met by the JSON
 * report and by counted log lines. The local play seeds the store, runs one session and gives back
 * the report, with the log through its reference argument. The first test uses the shipped assets,
 * while the second plays a copy in its scratch folder, whose scene it must edit before the run
 * starts.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "GameSession.h"

using namespace e2e;
using nlohmann::json;

namespace {

// Runs the game scene of `assets` with an input script; returns the report, the log in `log`.
json play(const Scratch& s, const std::string& assets, const std::string& script, double seconds, std::string& log) {
    // Past the first tutorial panel, which waits for its button.
    seedStore(s / "save", {{"tutor", 1}});
    Session session;
    session.save = s / "save";
    session.script = script;
    session.args = "--seconds " + std::to_string(seconds);
    session.assets = assets;
    Played p = e2e::play(s, "run", session);
    // An EXPECT, since an ASSERT returns without a value and so cannot stand in a function that
    // returns the report.
    EXPECT_EQ(p.result.exitCode, 0) << p.result.err;
    log = p.log;
    return p.report;
}

}  // namespace

TEST(Creatures, AWalkingBirdMeetsAnimalsFoodAndADogInTheWorld) {
    Scratch s;
    std::string log;
    // The 31 s leave one second beyond the 30 s that the first dog needs, so a slightly shorter
    // run would find none.
    json r = play(s, BIRDLANDS_SOURCE_ASSETS, "0 joystick 0 1\n15 joystick 0.3 1\n", 31, log);
    const json& w = r["world"];
    EXPECT_GE(w["animals"].get<int>(), 8) << w;
    EXPECT_GE(w["food"].get<int>(), 10) << w << ": the seeds and the spawned food";
    EXPECT_EQ(w["dogs"], 1) << "the first dog comes after 30 seconds beside the walking bird";
    EXPECT_EQ(w["allies"], 0);
    EXPECT_GT(linesEndingWith(log, "info Start"), 0);
    EXPECT_GT(linesEndingWith(log, "info Create"), 0);
    EXPECT_EQ(linesEndingWith(log, "info Spawnnn"), 1);
    EXPECT_EQ(linesEndingWith(log, "info countBots +=1"), 1);
    EXPECT_EQ(r["log"]["warning"], 0);
    EXPECT_EQ(r["log"]["error"], 0);
    EXPECT_FLOAT_EQ(r["player"]["health"].get<float>(), 100) << "nothing bites a bird that hurts nobody";
}

TEST(Creatures, AHurtDogBitesBackAndPaysThreeHundredWhenPeckedToDeath) {
    Scratch s;
    std::filesystem::copy(BIRDLANDS_SOURCE_ASSETS, s / "assets", std::filesystem::copy_options::recursive);
    // A dog that stands still right in front of the bird.
    auto scene = s / "assets/scenes/game.json";
    json game = json::parse(slurp(scene));
    game["objects"].push_back({{"template", "Bots/Dog"},
                               {"name", "Dog"},
                               {"position", {0, -25, 1.1}},
                               {"rotation", {0, 180, 0}},
                               {"overrides", {{"BotController", {{"speedAnimal", 0}}}}}});
    s.write("assets/scenes/game.json", game.dump());
    // Twelve rounds 0.9 s apart run from 0.5 s to 0.5 + 0.9 * 11 = 10.4 s. The run lasts 14 s, so
    // even a death at the last peck leaves the two seconds after which the body is gone.
    std::string script;
    // Near the dog ATTACK stands in for PECK: each press taps whichever shows.
    for (int i = 0; i < 12; ++i)
        for (const char* button : {"btnAttack", "btnPlayerAttack"})
            script += std::to_string(0.5 + 0.9 * i) + " click " + button + "\n";
    std::string log;
    json r = play(s, (s / "assets").string(), script, 14, log);
    EXPECT_EQ(r["progress"]["coins"], 300);
    EXPECT_EQ(r["progress"]["xp"], 0) << "a dog pays no experience, and the bird stood still";
    EXPECT_EQ(r["world"]["dogs"], 0) << "the dead dog is gone two seconds after its death";
    float health = r["player"]["health"].get<float>();
    EXPECT_LT(health, 100) << "the hurt dog bit";
    EXPECT_EQ(static_cast<int>(health) % 2, 0) << "two health a bite";
    // Ties the log to the damage: with health at 94, (100 - 94) / 2 = 3 lines are expected.
    EXPECT_EQ(linesEndingWith(log, "info enterSOUND"), static_cast<int>(100 - health) / 2);
}
