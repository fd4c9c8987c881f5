#include <gtest/gtest.h>

#include "SkipOrFail.h"
#include "GameSession.h"

using namespace e2e;
using nlohmann::json;

namespace {

const std::string kAssets = BIRDLANDS_SOURCE_ASSETS;

// A headless run of `scene` from the store in the scratch's "save", played by `script`.
Played runHeadless(const Scratch& s, const std::string& scene, double seconds, const std::string& script,
                   const std::string& probes = "") {
    Session session;
    session.scene = scene;
    session.save = s / "save";
    session.script = script;
    session.args = "--seconds " + std::to_string(seconds);
    session.probes = probes;
    return play(s, "play", session);
}

TEST(MenuFlow, APlayerPicksLevelOneGoesBackToTheLevelListAndThenPlaysSurvival) {
    Scratch s;
    Played run = runHeadless(s, "menu", 6,
                             "0.2 click btnLoadLevel_1\n"  // the level list is not shown yet: nothing
                             "0.3 click btnLevels\n"
                             "0.5 click btnLoadLevel_2\n"  // locked
                             "0.7 click btnLoadLevel_1\n"
                             "2 click btnSaveTutor\n"
                             "2.5 click btnChangeState_Pause\n"
                             "3 click btnLoadMenu_1\n"
                             "4 click btnBack\n"  // only on the level list, which the way back opens
                             "4.5 click btnLoadSurvival\n");
    ASSERT_EQ(run.result.exitCode, 0) << run.result.err;
    EXPECT_EQ(linesWith(run.log, "info Level 1 loaded"), 1);
    EXPECT_EQ(linesWith(run.log, "Level 2 loaded"), 0);
    EXPECT_EQ(linesWith(run.log, "info SURVIVAL MODE ACTIVATED"), 1);
    EXPECT_EQ(run.report["scene"], "game");
    EXPECT_EQ(run.report["state"], "Play");
    EXPECT_EQ(run.report["progress"]["levelCurrent"], 1);
}

TEST(MenuFlow, HeadlessTheLinkButtonsOnlyLogTheirAddresses) {
    Scratch s;
    Played run = runHeadless(s, "menu", 0.5, "0.1 click btnOpenPolicy\n0.2 click btnOpenUrlYouTube\n");
    ASSERT_EQ(run.result.exitCode, 0) << run.result.err;
    EXPECT_EQ(linesWith(run.log, "Not opening https://"), 2) << run.log;
}

TEST(MenuFlow, TheSceneryFarFromTheBirdGoesOffAsItFliesAway) {
    Scratch s;
    const std::string probes = "sceneryNear/Optimizer.shown,sceneryNear/Optimizer.managed";
    Played still = runHeadless(s, "game", 2, "0 click btnSaveTutor\n", probes);
    ASSERT_EQ(still.result.exitCode, 0) << still.result.err;
    Scratch s2;
    Played flown = runHeadless(s2, "game", 40,
                               "0 click btnSaveTutor\n0 axis Vertical 1\n1 click btnFly\n1.2 axis Vertical 0.3\n"
                               "1.2 axis Horizontal 0.15\n",
                               probes);
    ASSERT_EQ(flown.result.exitCode, 0) << flown.result.err;
    int managed = still.report["probes"]["sceneryNear/Optimizer.managed"];
    int before = still.report["probes"]["sceneryNear/Optimizer.shown"];
    int after = flown.report["probes"]["sceneryNear/Optimizer.shown"];
    EXPECT_GT(managed, 100);
    EXPECT_NE(before, after) << flown.report["player"].dump();
    EXPECT_GT(after, 0);
}

// --- windowed ------------------------------------------------------------------------------

// A run of `scene` in a window from the store in the scratch's "save", played by `script`.
Played runWindowed(const Scratch& s, const std::string& assets, const std::string& scene, double seconds,
                   const std::string& script) {
    Session session;
    session.assets = assets;
    session.scene = scene;
    session.save = s / "save";
    session.script = script;
    session.args = "--seconds " + std::to_string(seconds);
    return playInWindow(s, "play", session);
}

// The share of pixels in a box in pixels of the 1280 x 720 window for which `test` holds.
template <class Test> double share(const Picture& pic, int x0, int y0, int x1, int y1, Test test) {
    return pic.share(x0 / 1280.0, y0 / 720.0, x1 / 1280.0, y1 / 720.0, test);
}

// The green LEVELS button of the mode choice, in the middle of a 1280 x 720 window.
bool levelsGreen(int r, int g, int b) { return g > r + 30 && g > b + 30 && g < 140; }
// The red health bar of the game's HUD, top left.
bool healthRed(int r, int g, int b) { return r > 170 && g < 120 && b < 120; }

TEST(MenuWindow, TheMenuShowsTheModesThenALevelClickShowsTheGame) {
    if (!bl::test::haveTool("xvfb-run")) SKIP_OR_FAIL_FOR_MISSING("xvfb-run is not installed");
    Scratch menu;
    Played run = runWindowed(menu, kAssets, "menu", 1.5, "");
    ASSERT_EQ(run.result.exitCode, 0) << run.result.err;
    ASSERT_TRUE(run.picture.pixels);
    EXPECT_GT(share(run.picture, 500, 300, 780, 360, levelsGreen), 0.6) << "the LEVELS button";
    EXPECT_LT(share(run.picture, 120, 26, 280, 38, healthRed), 0.1) << "no game HUD in the menu";

    Scratch game;
    run = runWindowed(game, kAssets, "menu", 3.5, "0.3 click btnLevels\n0.6 click btnLoadLevel_1\n2 click btnSaveTutor\n");
    ASSERT_EQ(run.result.exitCode, 0) << run.result.err;
    ASSERT_TRUE(run.picture.pixels);
    EXPECT_GT(share(run.picture, 120, 26, 280, 38, healthRed), 0.8) << "the game's health bar";
    EXPECT_LT(share(run.picture, 500, 300, 780, 360, levelsGreen), 0.1) << "the menu is gone";
}

// The same small world at the start of the day and half a cycle (about 314 s) later.
TEST(MenuWindow, HalfADayLaterTheSkyAndTheGroundAreDarkAsNight) {
    if (!bl::test::haveTool("xvfb-run")) SKIP_OR_FAIL_FOR_MISSING("xvfb-run is not installed");
    auto world = [](double t) {
        return R"({"environment": {"skyTop": "#3f76c4", "skyHorizon": "#cfe2f2", "ambient": "#8c9bb0"}, "objects": [
          {"name": "Terrain", "components": [{"type": "Terrain", "size": 200, "resolution": 41, "hillHeight": 2}]},
          {"template": "World/DayAndNight", "overrides": {"DayAndNight": {"t": )" + std::to_string(t) + R"(}}},
          {"name": "Camera", "position": [0, 8, -40], "rotation": [8, 0, 0], "components": [{"type": "CameraView"}]}]})";
    };
    double sky[2], ground[2];
    for (int i = 0; i < 2; ++i) {
        Scratch s;
        s.write("assets/scenes/build-order.json", R"(["sky"])");
        s.write("assets/scenes/sky.json", world(i == 0 ? 0 : 314.159));
        s.write("assets/resources/World/DayAndNight.json", slurp(kAssets + "/resources/World/DayAndNight.json"));
        Played run = runWindowed(s, (s / "assets").string(), "sky", 0.5, "");
        ASSERT_EQ(run.result.exitCode, 0) << run.result.err;
        ASSERT_TRUE(run.picture.pixels);
        sky[i] = run.picture.brightness(0, 0, 1, 0.15);
        ground[i] = run.picture.brightness(0, 0.85, 1, 1);
    }
    // The sky itself scales with the exposure (1.0 by day, 0.2 by night); the ground's sunlit
    // share stays, its ambient share drops.
    EXPECT_NEAR(sky[1] / sky[0], 0.2, 0.05) << sky[0] << " " << sky[1];
    EXPECT_LT(ground[1], ground[0] * 0.9) << ground[0] << " " << ground[1];
}

}  // namespace
