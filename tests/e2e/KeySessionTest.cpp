#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "GameSession.h"
#include "SkipOrFail.h"

using namespace e2e;
using nlohmann::json;

namespace {

// Plays `scene` from the store in the scratch's "save" in a real window by the key events of
// `keys`, on a 1280 x 800 screen, and closes it as a window manager's close button does; the
// bird's landing flag is probed.
Played keySession(const Scratch& s, const std::string& name, const std::string& keys, const std::string& scene = "game",
                  const std::string& args = "") {
    Session session;
    session.scene = scene;
    session.save = s / "save";
    session.args = args;
    session.probes = "GameManager/PlayerController.landing";
    return playByKeys(s, name, session, keys, "1280x800");
}

TEST(KeySession, ByKeysTheBirdDivesLandsWalksAndTheWindowsCloseKeepsTheCoins) {
    for (const char* tool : {"xvfb-run", "xdotool", "python3"})
        if (!bl::test::haveTool(tool)) SKIP_OR_FAIL_FOR_MISSING(tool << " is not installed: no real window to send keys to");
    Scratch s;
    // Close the tutorial, take off, climb, then dive at the ground with the turbo on.
    Played divePlay = keySession(s, "dive",
                                 "1.5 key Return\n0.5 key f\n0.2 keydown w\n2 keyup w\n0.1 keydown s\n0.1 key shift\n4 keyup s\n"
                                 "0.5 sleep 0\n");
    ASSERT_EQ(divePlay.result.exitCode, 0) << divePlay.result.err;
    const json& dive = divePlay.report;
    ASSERT_TRUE(dive.is_object());
    EXPECT_EQ(dive["state"], "Play");
    EXPECT_EQ(dive["player"]["mode"], "Ground") << "meeting the ground landed the bird";
    EXPECT_EQ(dive["probes"]["GameManager/PlayerController.landing"], false);
    EXPECT_GT(dive["player"]["position"][1].get<double>(), -26) << "on the ground, not below it";
    int coins = dive["progress"]["coins"].get<int>();
    EXPECT_GT(coins, 0);

    // Again in the same save: take off, climb, press LAND, walk, and close the window.
    Played landPlay = keySession(s, "land",
                                 "1 key f\n0.2 keydown w\n1.5 keyup w\n0.1 key g\n3 keydown w\n1 keyup w\n0.5 sleep 0\n");
    ASSERT_EQ(landPlay.result.exitCode, 0) << landPlay.result.err;
    const json& land = landPlay.report;
    ASSERT_TRUE(land.is_object());
    EXPECT_EQ(land["state"], "Play") << "the tutorial does not come back";
    EXPECT_EQ(land["player"]["mode"], "Ground") << "LAND comes down and stays down";
    EXPECT_EQ(land["probes"]["GameManager/PlayerController.landing"], false);
    EXPECT_GT(land["player"]["position"][1].get<double>(), -26);
    EXPECT_GE(land["progress"]["coins"].get<int>(), coins) << "the first run's coins were kept at its close";
}

// Enter opens the level list, loads level 1 and closes its tutorial panel.
TEST(KeySession, FromTheMenuEnterAloneOpensLevelOneAndClosesItsTutorial) {
    for (const char* tool : {"xvfb-run", "xdotool", "python3"})
        if (!bl::test::haveTool(tool)) SKIP_OR_FAIL_FOR_MISSING(tool << " is not installed: no real window to send keys to");
    Scratch s;
    Played played = keySession(s, "menu", "1 key Return\n0.5 key Return\n1.5 key Return\n0.3 sleep 0\n", "menu");
    ASSERT_EQ(played.result.exitCode, 0) << played.result.err;
    const json& run = played.report;
    ASSERT_TRUE(run.is_object());
    EXPECT_EQ(run["scene"], "game");
    EXPECT_EQ(run["state"], "Play") << "the tutorial panel is closed";
    EXPECT_EQ(run["progress"]["coins"], 100000) << "with the gift for finishing it";
}

// A slow frame (the game stopped while the keys go out) takes both presses of Enter: each taps on
// its own, the first opening the level list, the second level 1, so the next Enter closes the
// tutorial panel instead of loading the level. The recording replays to the same end.
TEST(KeySession, TwoPressesOfEnterInOneFrameGoTwoScreensOn) {
    for (const char* tool : {"xvfb-run", "xdotool", "python3"})
        if (!bl::test::haveTool(tool)) SKIP_OR_FAIL_FOR_MISSING(tool << " is not installed: no real window to send keys to");
    Scratch s;
    Played played = keySession(s, "double", "1 freeze\n0 key Return Return\n0.2 thaw\n1.5 key Return\n0.3 sleep 0\n",
                               "menu", "--seed 7 --record " + (s / "double.input").string());
    ASSERT_EQ(played.result.exitCode, 0) << played.result.err;
    json run = played.report;
    ASSERT_TRUE(run.is_object());
    EXPECT_EQ(run["scene"], "game");
    EXPECT_EQ(run["state"], "Play") << "the third press closed the tutorial panel";
    EXPECT_EQ(run["progress"]["coins"], 100000);

    std::string recording = slurp(s / "double.input");
    size_t levels = recording.find(" click btnLevels\n"), level1 = recording.find(" click btnLoadLevel_1\n");
    ASSERT_NE(levels, std::string::npos) << recording.substr(0, 400);
    ASSERT_NE(level1, std::string::npos) << recording.substr(0, 400);
    EXPECT_EQ(recording.find(" frame ", levels), recording.find(" frame ", level1)) << "both taps in one frame";

    Session replaySession;
    replaySession.scene = "menu";
    replaySession.save = s / "replay";
    replaySession.args = "--seed 7 --input " + (s / "double.input").string();
    replaySession.probes = "GameManager/PlayerController.landing";
    Played replay = play(s, "replay", replaySession);
    ASSERT_EQ(replay.result.exitCode, 0) << replay.result.err;
    json again = replay.report;
    ASSERT_TRUE(again.is_object());
    for (json* r : {&run, &again}) {
        r->erase("render");
        r->erase("sim");
    }
    EXPECT_EQ(again.dump(1), run.dump(1));
}

int count(const std::string& text, const std::string& what) {
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

// Without a window manager (Xvfb alone) F11 once drew a 1280 x 720 picture into the 800 x 600
// window it left alone. Now each press goes full screen or back, and the picture is the size of
// the window the X server shows. Cases differ only in the number of presses.
TEST(KeySession, F11WithoutAWindowManagerTogglesFullScreenAndThePictureFitsTheWindow) {
    for (const char* tool : {"xvfb-run", "xdotool", "python3"})
        if (!bl::test::haveTool(tool)) SKIP_OR_FAIL_FOR_MISSING(tool << " is not installed: no real window to send keys to");
    struct Case { int presses, width, height; };
    const Case cases[] = {{0, 800, 600}, {1, 1280, 800}, {2, 800, 600}, {3, 1280, 800}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.presses);
        Scratch s;
        std::string keys = "1 sleep 0\n";
        for (int i = 0; i < c.presses; ++i) keys += "1 key F11\n";
        keys += "1 search --name ^Birdlands$ getwindowgeometry --shell\n";
        std::string name = "f11-" + std::to_string(c.presses);
        Played played = keySession(s, name, keys, "showcase", "--width 800 --height 600");
        ASSERT_EQ(played.result.exitCode, 0) << played.result.err;
        const json& run = played.report;
        ASSERT_TRUE(run.is_object());
        const std::string& geometry = played.result.out;
        EXPECT_NE(geometry.find("WIDTH=" + std::to_string(c.width) + "\n"), std::string::npos) << geometry;
        EXPECT_NE(geometry.find("HEIGHT=" + std::to_string(c.height) + "\n"), std::string::npos) << geometry;
        EXPECT_EQ(run["render"]["width"], c.width) << "the picture is drawn the window's size";
        EXPECT_EQ(run["render"]["height"], c.height);
    }
}

// Taps come faster than the frames: with the game stopped while they go out, all of them reach
// it in one frame, and every one counts. Keys and the mouse, 30 each at ten a second.
TEST(KeySession, TapsAtTenASecondAllCountAlsoWhenTheyShareAFrame) {
    for (const char* tool : {"xvfb-run", "xdotool", "python3"})
        if (!bl::test::haveTool(tool)) SKIP_OR_FAIL_FOR_MISSING(tool << " is not installed: no real window to send keys to");
    struct Case { const char* what; std::string tap; bool frozen; };
    const Case cases[] = {{"mouse", "click 1", false}, {"mouse, one frame", "click 1", true}, {"key, one frame", "key space", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Scratch s;
        // Close the tutorial, point at PECK (bottom right of a 1280 x 720 window), tap.
        std::string keys = "1.5 key Return\n0.5 search --name ^Birdlands$ mousemove --window %1 1185 590\n";
        if (c.frozen) keys += "0.3 freeze\n";
        for (int i = 0; i < 30; ++i) keys += "0.1 " + c.tap + "\n";
        if (c.frozen) keys += "0.2 thaw\n";
        keys += "1 sleep 0\n";
        Played played = keySession(s, "taps", keys, "game", "--record " + (s / "taps.input").string());
        ASSERT_EQ(played.result.exitCode, 0) << played.result.err;
        ASSERT_TRUE(played.report.is_object());
        // An animal wandering near turns PECK into ATTACK, the same button for Space.
        std::string recording = slurp(s / "taps.input");
        EXPECT_EQ(count(recording, " click btnPlayerAttack\n") + count(recording, " click btnAttack\n"), 30);
    }
}

}  // namespace
