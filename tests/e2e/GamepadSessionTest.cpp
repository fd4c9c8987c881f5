// The whole game by gamepad alone: an input script's pad lines plug SDL's virtual joystick into a
// real window under Xvfb, so every press goes through SDL's events and game-controller mapping.

#include <gtest/gtest.h>

#include <cstdlib>
#include <nlohmann/json.hpp>

#include "SkipOrFail.h"
#include "GameSession.h"

using namespace e2e;
using nlohmann::json;

namespace {

// Menu to level 1, the tutorial closed, a take-off, a climb and LAND, a peck, the shop and a
// health level, the shop closed, pause, and MENU: each press a pad button's down and up.
const char* const kPadPlay = R"(0.3 pad plugged 1
1.0 pad A 1
1.1 pad A 0
1.6 pad A 1
1.7 pad A 0
3.5 pad A 1
3.6 pad A 0
4.0 pad A 1
4.1 pad A 0
4.2 pad LeftY 1
5.5 pad LeftY 0
6.0 pad A 1
6.1 pad A 0
8.0 pad X 1
8.1 pad X 0
9.0 pad Back 1
9.1 pad Back 0
10.0 pad A 1
10.1 pad A 0
11.0 pad B 1
11.1 pad B 0
12.0 pad Start 1
12.1 pad Start 0
13.0 pad DPadDown 1
13.1 pad DPadDown 0
14.0 pad A 1
14.1 pad A 0
)";

// Plays `input` from `scene` for `seconds` of fixed frames in a window, with no key or mouse.
Played playByPad(const Scratch& s, const std::string& scene, double seconds, const std::string& input = kPadPlay) {
    Session session;
    session.scene = scene;
    session.save = s / "save";
    session.script = input;
    session.args = "--seconds " + std::to_string(seconds) + " --fixed-step";
    session.probes = "GameManager/PlayerController.attackf,GameManager/PlayerController.healthMax";
    return playInWindow(s, "pad", session);
}

// The share of pixels of the focus ring's yellow in a box of the screenshot (pixels).
double yellowIn(const Picture& pic, int x0, int y0, int x1, int y1) {
    if (!pic.pixels) return -1;
    int hits = 0, all = 0;
    for (int y = y0; y < y1 && y < pic.height; ++y)
        for (int x = x0; x < x1 && x < pic.width; ++x, ++all) {
            const unsigned char* p = pic.at(x, y);
            hits += p[0] > 220 && p[1] > 180 && p[2] < 90;
        }
    return all ? double(hits) / all : 0;
}

}  // namespace

TEST(GamepadSession, APadAloneOpensLevelOneClosesTheTutorialAndTakesOff) {
    if (!bl::test::haveTool("xvfb-run")) SKIP_OR_FAIL_FOR_MISSING("xvfb-run is not installed");
    Scratch s;
    Played run = playByPad(s, "menu", 5);
    ASSERT_EQ(run.result.exitCode, 0) << run.result.err;
    EXPECT_EQ(run.report["scene"], "game");
    EXPECT_EQ(run.report["state"], "Play") << "the tutorial panel is closed";
    EXPECT_EQ(run.report["progress"]["coins"], 100000) << "with the gift for finishing it";
    EXPECT_EQ(run.report["player"]["mode"], "Bird") << "A took off";
}

TEST(GamepadSession, APadLandsAndPecks) {
    if (!bl::test::haveTool("xvfb-run")) SKIP_OR_FAIL_FOR_MISSING("xvfb-run is not installed");
    Scratch s;
    Played run = playByPad(s, "menu", 8.3);
    ASSERT_EQ(run.result.exitCode, 0) << run.result.err;
    EXPECT_EQ(run.report["player"]["mode"], "Ground") << "A landed the bird";
    EXPECT_GT(run.report["probes"]["GameManager/PlayerController.attackf"].get<double>(), 0) << "X pecked";
}

// The shop opened with Back, its focus on the health level, A buys it; then pause shows its focus.
TEST(GamepadSession, APadBuysAHealthLevelAndPausesWithTheFocusShown) {
    if (!bl::test::haveTool("xvfb-run")) SKIP_OR_FAIL_FOR_MISSING("xvfb-run is not installed");
    Scratch s;
    Played run = playByPad(s, "menu", 13.5);
    ASSERT_EQ(run.result.exitCode, 0) << run.result.err;
    EXPECT_EQ(run.report["state"], "Pause");
    EXPECT_EQ(run.report["progress"]["coins"], 100000 - 250) << "one health level at its price";
    EXPECT_EQ(run.report["probes"]["GameManager/PlayerController.healthMax"], 200);
    // The pause screen's MENU button (centre 640, 450, 260 x 64) has the ring round it, RESUME not.
    EXPECT_GT(yellowIn(run.picture, 540, 404, 740, 422), 0.15) << "the ring's top edge over MENU";
    EXPECT_LT(yellowIn(run.picture, 540, 314, 740, 332), 0.02) << "no ring over RESUME";
}

TEST(GamepadSession, APadGoesBackToTheMenuAndThePurchaseIsSaved) {
    if (!bl::test::haveTool("xvfb-run")) SKIP_OR_FAIL_FOR_MISSING("xvfb-run is not installed");
    Scratch s;
    Played run = playByPad(s, "menu", 15.5);
    ASSERT_EQ(run.result.exitCode, 0) << run.result.err;
    EXPECT_EQ(run.report["scene"], "menu");
    EXPECT_EQ(storedInt(s / "save", "healthLvl"), 1);
}

TEST(GamepadSession, APadPulledOutPausesTheGameAndOnePluggedInIsTakenUp) {
    if (!bl::test::haveTool("xvfb-run")) SKIP_OR_FAIL_FOR_MISSING("xvfb-run is not installed");
    Scratch s;
    Played pulled = playByPad(s, "game", 2.5, "0.2 pad plugged 1\n0.5 pad A 1\n0.6 pad A 0\n2.0 pad plugged 0\n");
    ASSERT_EQ(pulled.result.exitCode, 0) << pulled.result.err;
    EXPECT_EQ(pulled.report["state"], "Pause");

    Scratch again;
    Played back = playByPad(again, "game", 3.5,
                            "0.2 pad plugged 1\n0.5 pad A 1\n0.6 pad A 0\n2.0 pad plugged 0\n2.5 pad plugged 1\n"
                            "2.8 pad Start 1\n2.9 pad Start 0\n");
    ASSERT_EQ(back.result.exitCode, 0) << back.result.err;
    EXPECT_EQ(back.report["state"], "Play") << "the pad plugged in again resumed with Start";
}

// From the pause screen to SETTINGS, the volume's "-" and A, then B out of the settings: the pad
// reaches the settings' controls and the change is in force at once.
TEST(GamepadSession, APadChangesASettingAndStepsBackOutOfTheSettings) {
    if (!bl::test::haveTool("xvfb-run")) SKIP_OR_FAIL_FOR_MISSING("xvfb-run is not installed");
    Scratch s;
    std::string presses;
    double t = 0.3;
    for (const char* b : {"A", "Start", "DPadRight", "A", "DPadDown", "DPadLeft", "A", "B"}) {
        presses += std::to_string(t) + " pad " + b + " 1\n" + std::to_string(t + 0.1) + " pad " + b + " 0\n";
        t += 0.4;
    }
    Played run = playByPad(s, "game", t + 0.3, "0.2 pad plugged 1\n" + presses);
    ASSERT_EQ(run.result.exitCode, 0) << run.result.err;
    EXPECT_NEAR(run.report["render"]["volume"].get<double>(), 0.9, 1e-6) << "one step down";
    EXPECT_EQ(run.report["state"], "Pause") << "B closed the settings, not the pause screen under them";
    EXPECT_NEAR(run.report["probes"].value("GameManager/PlayerController.healthMax", 0.0), 100, 1e-6);
}
