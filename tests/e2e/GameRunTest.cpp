/*
 * Plays headless runs of the game scene, from two frames to over five minutes, and checks the
 * player, the progress and the saved values each one leaves. The local play derives a store folder
 * from the run's name: runs that share a name continue one another, while different names stay
 * apart in one scratch folder. Tests of progress rely on the first, and tests that play two
 * sessions at once, one of them on a second thread, rely on the second.
 */
#include <gtest/gtest.h>

#include <future>

#include "GameSession.h"

using namespace e2e;
using nlohmann::json;

namespace {

// Plays the game scene with an input script; returns the report. Each `name` has its own store,
// which a new test starts past the first tutorial panel (it waits for its button) unless
// `firstLaunch`.
json play(const Scratch& s, const std::string& name, const std::string& script, const std::string& args,
          bool firstLaunch = false) {
    std::filesystem::path save = s / (name + "-save");
    // A folder that exists is left alone, so a later run of the same name finds what the earlier
    // one saved, and a test that seeded the folder itself gets only its own values.
    if (!firstLaunch && !std::filesystem::exists(save)) seedStore(save, {{"tutor", 1}});
    Session session;
    session.save = save;
    session.script = script;
    session.args = args;
    Played p = e2e::play(s, name, session);
    EXPECT_EQ(p.result.exitCode, 0) << p.result.err;
    return p.report;
}

}  // namespace

TEST(GameRun, AFirstRunStartsFromNothingAndSavesZeroCoins) {
    Scratch s;
    json r = play(s, "first", "", "--seconds 1", true);
    EXPECT_EQ(r["state"], "Pause") << "the first tutorial panel waits for its button";
    const json& p = r["player"];
    for (const char* max : {"healthMax", "energyMax", "foodMax"}) EXPECT_EQ(p[max], 100) << max;
    EXPECT_EQ(p["mode"], "Ground");
    EXPECT_NEAR(p["runSpeedMultiplier"].get<double>(), 0.7, 1e-6);
    EXPECT_EQ(p["dmgMultiplier"], 1);
    EXPECT_EQ(r["progress"]["level"], 1);
    EXPECT_EQ(r["progress"]["coins"], 0);
    EXPECT_EQ(r["log"]["warning"], 0);
    EXPECT_EQ(r["log"]["error"], 0);
    auto values = storedValues(s / "first-save");
    // Checked before the value is read, because [] on a map would quietly insert an empty text for
    // a missing key.
    ASSERT_TRUE(values.count("xpCurrency"));
    EXPECT_EQ(values["xpCurrency"], "0");
}

TEST(GameRun, SavedUpgradesRaiseTheMaximaAndTheDamage) {
    Scratch s;
    seedStore(s / "seeded-save", {{"healthLvl", 3}, {"Skill_0_lvl", 5}, {"horn", 1}, {"xpCurrency", 150}});
    // Five frames are an eighth of a second at 40 a second, too short for anything to drain, so
    // health equal to its maximum shows that the bird starts full at the raised limit.
    json r = play(s, "seeded", "", "--frames 5");
    EXPECT_EQ(r["player"]["healthMax"], 400);
    EXPECT_EQ(r["player"]["health"], 400);
    EXPECT_NEAR(r["player"]["dmgMultiplier"].get<double>(), 3, 1e-6);
    EXPECT_EQ(r["progress"]["coins"], 150);
}

TEST(GameRun, WalkingForwardEarnsExperienceAndPassesTheHiddenRing) {
    Scratch s;
    // Eight seconds hold seven full steps of 1.02 s (7.14 s, the eighth ends at 8.16 s), which
    // gives 7 * 5 = 35 experience.
    json r = play(s, "walk", "0 axis Vertical 1\n", "--seconds 8");
    const json& p = r["player"];
    EXPECT_EQ(p["mode"], "Ground");
    double z = p["position"][2].get<double>();
    EXPECT_GT(z, 15) << "a few units a second";
    EXPECT_LT(z, 30);
    EXPECT_NEAR(p["position"][0].get<double>(), 0, 0.05) << "straight ahead";
    EXPECT_EQ(r["progress"]["xp"], 35) << "5 for each full second walked (of 1.02 s each)";
    EXPECT_EQ(r["progress"]["coins"], 0) << "the ring on the path waits, hidden, for its task";
    EXPECT_EQ(p["energy"], 100) << "walking costs no energy";
}

TEST(GameRun, TheBirdTakesOffClimbsAndTurbosThenLands) {
    Scratch s;
    // The flight runs on a second thread while this one plays the landing; the names "fly" and
    // "land" keep their stores, scripts and logs apart.
    auto flight = std::async(std::launch::async, [&] {
        return play(s, "fly", "0.3 click btnFly\n0.5 axis Vertical 1\n0.6 click btnTurbo\n1.2 click btnTurbo\n",
                    "--seconds 2.2 --probe GameManager/PlayerController.isTurbo");
    });
    // Turbo is pressed before the bird takes off, so the full energy at the end shows that the
    // press on the ground was not charged.
    json landed = play(s, "land", "0.3 click btnTurbo\n0.5 click btnFly\n1 click btnGrnd\n",
                       "--seconds 2 --probe btnFly/Button.interactable");
    json flown = flight.get();
    const json& p = flown["player"];
    EXPECT_EQ(p["mode"], "Bird");
    EXPECT_GT(p["position"][1].get<double>(), -20) << "climbed from the ground at -25";
    // The script presses turbo twice, yet only one is paid for: 100 - 0.5 - 10 = 89.5, where two
    // would leave 79.5.
    EXPECT_NEAR(p["energy"].get<double>(), 100 - 0.5 - 10, 1e-3) << "one drain tick and one turbo";
    EXPECT_NEAR(p["runSpeedMultiplier"].get<double>(), 1.3, 1e-6);
    EXPECT_EQ(flown["probes"]["GameManager/PlayerController.isTurbo"], true);

    EXPECT_EQ(landed["player"]["mode"], "Ground");
    EXPECT_NEAR(landed["player"]["energy"].get<double>(), 100, 1e-3) << "no turbo on the ground";
    EXPECT_EQ(landed["probes"]["btnFly/Button.interactable"], true) << "the fly button is back";
}

TEST(GameRun, TheStarvingBirdLosesOnceAndARevivalRefillsIt) {
    Scratch s;
    // A report describes only the end of a run, so two runs are needed: one stops on the loss
    // screen at 333.5 s, the other presses the revival button there at 333.6 s.
    auto lost = std::async(std::launch::async, [&] {
        return play(s, "lose", "", "--seconds 333.5 --probe textTotem/Text.text,screenLoseTitle/Text.text");
    });
    json revived = play(s, "revive", "333.6 click btnNewLife\n", "--seconds 334");
    json dead = lost.get();
    EXPECT_EQ(dead["state"], "Lose");
    EXPECT_EQ(dead["probes"]["textTotem/Text.text"], "CONTINUE FOR FREE");
    EXPECT_EQ(dead["probes"]["screenLoseTitle/Text.text"], "YOU STARVED");
    EXPECT_EQ(dead["player"]["food"], 0);
    std::string log = slurp(s / "lose.log");
    // Has to hold before the search below, whose position is used without a further check.
    ASSERT_EQ(linesEndingWith(log, " info Lose"), 1) << log;
    auto at = log.find(" info Lose");
    // Goes back to the start of the line that holds the loss and reads the frame number it opens
    // with; stoll stops at the first character that is no digit. If that is the log's first line,
    // rfind gives npos, and npos + 1 wraps to 0, the right start. At 40 frames a second, the
    // tolerance accepts frames 13200 to 13360.
    long long frame = std::stoll(log.substr(log.rfind('\n', at) + 1));
    // Food lasts 200 ticks of 1.025 s, then health 125 ticks: about 332 s.
    EXPECT_NEAR(frame / 40.0, 332, 2);

    EXPECT_EQ(revived["state"], "Play");
    EXPECT_EQ(revived["player"]["health"], 100);
    EXPECT_EQ(revived["player"]["energy"], 100);
    EXPECT_GE(revived["player"]["food"].get<double>(), 99.5) << "full, or one food tick since";
    EXPECT_EQ(linesEndingWith(slurp(s / "revive.log"), " info Lose"), 1) << "no second death after the revival";
}

TEST(GameRun, ProgressEarnedInARunIsThereInTheNextOne) {
    Scratch s;
    // The first run earns experience and just ends: no win, no shop. (The ring on its path
    // waits, hidden, for its task, so it pays no coins.)
    json first = play(s, "again", "0 axis Vertical 1\n", "--seconds 8");
    ASSERT_EQ(first["progress"]["xp"], 35);
    auto values = storedValues(s / "again-save");
    EXPECT_EQ(values["xpCurrency"], "0");
    EXPECT_EQ(values["XP"], "35");
    // The same name means the same store, and since its folder exists it is not seeded again. Two
    // frames are too short to earn anything, so the 35 can only have been loaded.
    json second = play(s, "again", "", "--frames 2");
    EXPECT_EQ(second["progress"]["coins"], 0);
    EXPECT_EQ(second["progress"]["xp"], 35);
}

TEST(GameRun, TheFirstTutorialPanelWaitsForItsButtonAndComesOnlyOnce) {
    Scratch s;
    // All three runs share one store, and their order matters. Each passes true, so the test never
    // writes the "tutor" value and the panel can only stay away because the game saved that it was
    // closed. This run ends with the panel still open, which leaves it for the next one to close.
    json waiting = play(s, "tutor", "", "--seconds 3", true);
    EXPECT_EQ(waiting["state"], "Pause");
    EXPECT_EQ(waiting["player"]["food"], 100) << "nothing drains under it";
    json closed = play(s, "tutor", "0.5 click btnSaveTutor\n", "--seconds 3", true);
    EXPECT_EQ(closed["state"], "Play");
    EXPECT_LT(closed["player"]["food"].get<double>(), 100) << "the game runs once it is closed";
    json again = play(s, "tutor", "", "--seconds 1", true);
    EXPECT_EQ(again["state"], "Play") << "saved as done, the panel does not come back";
}
