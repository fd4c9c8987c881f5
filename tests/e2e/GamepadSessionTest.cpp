// The whole game by gamepad alone: an input script's pad lines plug SDL's virtual joystick into a
// real window under Xvfb, so every press goes through SDL's events and game-controller mapping.

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stb/stb_image.h>
#include <sys/stat.h>

#include <cstdlib>
#include <memory>
#include <nlohmann/json.hpp>

#include "SkipOrFail.h"
#include "RunGame.h"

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

struct PadRun {
    RunResult result;
    json report;
    std::filesystem::path shot;
};

// Plays `input` from `scene` for `seconds` of fixed frames in a window, with no key or mouse.
PadRun playByPad(const Scratch& s, const std::string& scene, double seconds, const std::string& input = kPadPlay) {
    std::filesystem::path runtime = s / "runtime";
    std::filesystem::create_directories(runtime);
    chmod(runtime.c_str(), 0700);
    s.write("pad.input", input);
    std::string env = "XDG_RUNTIME_DIR=" + runtime.string() + " SDL_AUDIODRIVER=dummy xvfb-run -a -s '-screen 0 1280x720x24'";
    PadRun run;
    run.shot = s / "shot.png";
    run.result = runGame("--assets " + std::string(BIRDLANDS_SOURCE_ASSETS) + " --scene " + scene + " --seconds " +
                             std::to_string(seconds) + " --fixed-step --input " + (s / "pad.input").string() +
                             " --screenshot " + run.shot.string() + " --report " + (s / "report.json").string() +
                             " --save-dir " + (s / "save").string() +
                             " --probe GameManager/PlayerController.attackf,GameManager/PlayerController.healthMax",
                         s, env);
    if (std::filesystem::exists(s / "report.json")) run.report = json::parse(slurp(s / "report.json"), nullptr, false);
    return run;
}

// The share of pixels of the focus ring's yellow in a box of the screenshot.
double yellowIn(const std::filesystem::path& png, int x0, int y0, int x1, int y1) {
    int w = 0, h = 0, n = 0;
    std::unique_ptr<unsigned char, decltype(&stbi_image_free)> px(stbi_load(png.c_str(), &w, &h, &n, 3), stbi_image_free);
    if (!px) return -1;
    int hits = 0, all = 0;
    for (int y = y0; y < y1 && y < h; ++y)
        for (int x = x0; x < x1 && x < w; ++x, ++all) {
            const unsigned char* p = px.get() + (size_t(y) * w + x) * 3;
            hits += p[0] > 220 && p[1] > 180 && p[2] < 90;
        }
    return all ? double(hits) / all : 0;
}

int savedInt(const std::filesystem::path& file, const std::string& key) {
    sqlite3* db = nullptr;
    int value = -1;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* q = nullptr;
        sqlite3_prepare_v2(db, "SELECT value FROM saved_values WHERE key = ?", -1, &q, nullptr);
        sqlite3_bind_text(q, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        if (sqlite3_step(q) == SQLITE_ROW) value = sqlite3_column_int(q, 0);
        sqlite3_finalize(q);
    }
    sqlite3_close(db);
    return value;
}

}  // namespace

TEST(GamepadSession, APadAloneOpensLevelOneClosesTheTutorialAndTakesOff) {
    if (!bl::test::haveTool("xvfb-run")) SKIP_OR_FAIL_FOR_MISSING("xvfb-run is not installed");
    Scratch s;
    PadRun run = playByPad(s, "menu", 5);
    ASSERT_EQ(run.result.exitCode, 0) << run.result.err;
    EXPECT_EQ(run.report["scene"], "game");
    EXPECT_EQ(run.report["state"], "Play") << "the tutorial panel is closed";
    EXPECT_EQ(run.report["progress"]["coins"], 100000) << "with the gift for finishing it";
    EXPECT_EQ(run.report["player"]["mode"], "Bird") << "A took off";
}

TEST(GamepadSession, APadLandsAndPecks) {
    if (!bl::test::haveTool("xvfb-run")) SKIP_OR_FAIL_FOR_MISSING("xvfb-run is not installed");
    Scratch s;
    PadRun run = playByPad(s, "menu", 8.3);
    ASSERT_EQ(run.result.exitCode, 0) << run.result.err;
    EXPECT_EQ(run.report["player"]["mode"], "Ground") << "A landed the bird";
    EXPECT_GT(run.report["probes"]["GameManager/PlayerController.attackf"].get<double>(), 0) << "X pecked";
}

// The shop opened with Back, its focus on the health level, A buys it; then pause shows its focus.
TEST(GamepadSession, APadBuysAHealthLevelAndPausesWithTheFocusShown) {
    if (!bl::test::haveTool("xvfb-run")) SKIP_OR_FAIL_FOR_MISSING("xvfb-run is not installed");
    Scratch s;
    PadRun run = playByPad(s, "menu", 13.5);
    ASSERT_EQ(run.result.exitCode, 0) << run.result.err;
    EXPECT_EQ(run.report["state"], "Pause");
    EXPECT_EQ(run.report["progress"]["coins"], 100000 - 250) << "one health level at its price";
    EXPECT_EQ(run.report["probes"]["GameManager/PlayerController.healthMax"], 200);
    // The pause screen's MENU button (centre 640, 450, 260 x 64) has the ring round it, RESUME not.
    EXPECT_GT(yellowIn(run.shot, 540, 404, 740, 422), 0.15) << "the ring's top edge over MENU";
    EXPECT_LT(yellowIn(run.shot, 540, 314, 740, 332), 0.02) << "no ring over RESUME";
}

TEST(GamepadSession, APadGoesBackToTheMenuAndThePurchaseIsSaved) {
    if (!bl::test::haveTool("xvfb-run")) SKIP_OR_FAIL_FOR_MISSING("xvfb-run is not installed");
    Scratch s;
    PadRun run = playByPad(s, "menu", 15.5);
    ASSERT_EQ(run.result.exitCode, 0) << run.result.err;
    EXPECT_EQ(run.report["scene"], "menu");
    EXPECT_EQ(savedInt(s / "save/saved-values.sqlite3", "healthLvl"), 1);
}

TEST(GamepadSession, APadPulledOutPausesTheGameAndOnePluggedInIsTakenUp) {
    if (!bl::test::haveTool("xvfb-run")) SKIP_OR_FAIL_FOR_MISSING("xvfb-run is not installed");
    Scratch s;
    PadRun pulled = playByPad(s, "game", 2.5, "0.2 pad plugged 1\n0.5 pad A 1\n0.6 pad A 0\n2.0 pad plugged 0\n");
    ASSERT_EQ(pulled.result.exitCode, 0) << pulled.result.err;
    EXPECT_EQ(pulled.report["state"], "Pause");

    Scratch again;
    PadRun back = playByPad(again, "game", 3.5,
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
    PadRun run = playByPad(s, "game", t + 0.3, "0.2 pad plugged 1\n" + presses);
    ASSERT_EQ(run.result.exitCode, 0) << run.result.err;
    EXPECT_NEAR(run.report["render"]["volume"].get<double>(), 0.9, 1e-6) << "one step down";
    EXPECT_EQ(run.report["state"], "Pause") << "B closed the settings, not the pause screen under them";
    EXPECT_NEAR(run.report["probes"].value("GameManager/PlayerController.healthMax", 0.0), 100, 1e-6);
}
