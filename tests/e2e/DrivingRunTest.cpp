/*
 * Drives the levels through the game's own buttons and reads the outcome from the log, the report
 * and the store left behind. A store seeded before the run decides which level is open or current,
 * so seeding has to come first. The headless tests share drive, while the window test builds its
 * own session because it judges the pixels of the last frame.
 */
#include <gtest/gtest.h>

#include "SkipOrFail.h"
#include "GameSession.h"

using namespace e2e;

namespace {

// A headless drive in `scene` from the store in the scratch's "save", with the harvester's
// checkpoint probed.
Played drive(const Scratch& s, const std::string& scene, double seconds, const std::string& script) {
    Session session;
    session.scene = scene;
    session.save = s / "save";
    session.script = script;
    session.args = "--seconds " + std::to_string(seconds);
    session.probes = "car1/CarController.botPoint";
    return play(s, "drive", session);
}

// Each level is reached from the menu and runs; holding the gas alone, as once won them all, wins
// none now that the tracks wind (a steering driver wins each: DrivingTracks).
TEST(DrivingRun, EachLevelIsReachedFromTheMenuAndHoldingTheGasAloneWinsNone) {
    // A new scratch for each level keeps one level's store from opening or altering the next.
    for (int level = 1; level <= 6; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        Scratch s;
        // One less than the level to be played: level 4 is seeded with 3, level 1 with 0.
        seedStore(s / "save", {{"pelevel", level - 1}});
        // The clicks lead from the menu to the level list, into the level and out of its opening
        // pause; only then is the gas pressed, and it stays down until the run ends at 30 s.
        Played d = drive(s, "menu", 30,
                         "0.2 click btnNextScene\n"
                         "0.4 click btnSelectLevel_" + std::to_string(level) + "\n"
                         "0.6 click btnSetPause_false\n"
                         "0.7 axis Vertical 1\n");
        ASSERT_EQ(d.result.exitCode, 0) << d.result.err;
        EXPECT_EQ(d.report["scene"], "drivingLevel");
        EXPECT_EQ(linesWith(d.log, "info p_currentLevel@"), 1);
        EXPECT_EQ(linesWith(d.log, "completed"), 0);
        // storedInt gives -1 for a key that is absent, so this expects that no result was saved.
        EXPECT_EQ(storedInt(s / "save", "lvl" + std::to_string(level)), -1);
        EXPECT_EQ(d.report["timeScale"], 1) << "still driving";
    }
}

TEST(DrivingRun, ALockedLevelCannotBeStartedFromTheList) {
    Scratch s;
    // Nothing is seeded, so level 2 is still locked; the click must leave the run in the list's
    // scene.
    Played d = drive(s, "driving", 1, "0.2 click btnSelectLevel_2\n");
    ASSERT_EQ(d.result.exitCode, 0) << d.result.err;
    EXPECT_EQ(d.report["scene"], "driving");
}

TEST(DrivingRun, TheHarvesterFinishesItsRoundAndLevelThreeIsLost) {
    Scratch s;
    seedStore(s / "save", {{"pclevel", 3}});
    // The script only lifts the pause and never touches the gas, so the player's car cannot win
    // before the harvester completes its round.
    Played d = drive(s, "drivingLevel", 60, "0.2 click btnSetPause_false\n");
    ASSERT_EQ(d.result.exitCode, 0) << d.result.err;
    EXPECT_EQ(d.report["probes"]["car1/CarController.botPoint"], 32);
    EXPECT_EQ(linesWith(d.log, "info losed level:"), 1);
    EXPECT_GE(linesWith(d.log, "info направление на точку "), 32);
    EXPECT_EQ(storedInt(s / "save", "lvl3"), -1) << "a loss saves nothing";
}

TEST(DrivingRun, LevelSixIsLostWhenItsFourMinutesRunOut) {
    Scratch s;
    seedStore(s / "save", {{"pclevel", 6}});
    // Four minutes are 240 s and the pause ends at 0.2 s, so 245 s leave almost five seconds for
    // the loss to show.
    Played d = drive(s, "drivingLevel", 245, "0.2 click btnSetPause_false\n");
    ASSERT_EQ(d.result.exitCode, 0) << d.result.err;
    EXPECT_EQ(linesWith(d.log, "info losed level:"), 1);
    EXPECT_EQ(linesWith(d.log, "completed"), 0);
    EXPECT_EQ(d.report["timeScale"], 0);
}

// The car on the track of level 6, its clock and score above it.
TEST(DrivingWindow, TheCarDrivesItsTrackUnderTheClockAndTheScore) {
    if (!bl::test::haveTool("xvfb-run")) SKIP_OR_FAIL_FOR_MISSING("xvfb-run is not installed");
    Scratch s;
    seedStore(s / "save", {{"pclevel", 6}});
    Session session;
    session.scene = "drivingLevel";
    session.save = s / "save";
    session.script = "0.3 click btnSetPause_false\n0.4 axis Vertical 1\n";
    session.args = "--seconds 3";
    Played d = playInWindow(s, "drive", session);
    ASSERT_EQ(d.result.exitCode, 0) << d.result.err;
    const Picture& pic = d.picture;
    // Must stop the test here: a picture that failed to load has null pixels, and share would read
    // through them.
    ASSERT_TRUE(pic.pixels);
    // Boxes in pixels of the 1280 x 720 window.
    auto share = [&](int x0, int y0, int x1, int y1, auto test) {
        // Picture::share takes fractions of the picture, so x = 400 is passed as 400 / 1280 =
        // 0.3125.
        return pic.share(x0 / 1280.0, y0 / 720.0, x1 / 1280.0, y1 / 720.0, test);
    };
    auto red = [](int r, int g, int b) { return r > 150 && g < 110 && b < 100; };
    // Blue tells gold from white: gold needs it below 170, white above 220, so no pixel counts as
    // both.
    auto gold = [](int r, int g, int b) { return r > 200 && g > 170 && b < 170; };
    auto white = [](int r, int g, int b) { return r > 220 && g > 220 && b > 220; };
    // The box is 480 x 350 = 168000 pixels, so more than 1680 of them must be red.
    EXPECT_GT(share(400, 250, 880, 600, red), 0.01) << "the red car in the middle";
    EXPECT_GT(share(30, 25, 370, 65, gold), 0.03) << "the score in gold, top left";
    EXPECT_GT(share(500, 25, 780, 65, white), 0.03) << "the clock at the top";
}

}  // namespace
