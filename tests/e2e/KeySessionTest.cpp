#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <nlohmann/json.hpp>

#include "SkipOrFail.h"
#include "RunGame.h"

using namespace e2e;
using nlohmann::json;

namespace {

// Plays the game scene in a real window under Xvfb, driven by key events sent to the window,
// and ends it the way a window manager's close button does. Returns the run's report.
json playByKeys(const Scratch& s, const std::string& name, const std::string& keys, const std::string& scene = "game",
                const std::string& extra = "") {
    std::filesystem::path runtime = s / "runtime";
    std::filesystem::create_directories(runtime);
    chmod(runtime.c_str(), 0700);
    s.write(name + ".keys", keys);
    std::string tools = std::string(BIRDLANDS_SOURCE_DIR) + "/tests/e2e/tools";
    std::string cmd = "XDG_RUNTIME_DIR=" + runtime.string() + " SDL_AUDIODRIVER=dummy xvfb-run -a -s '-screen 0 1280x800x24' " +
                      tools + "/key-session.sh " + BIRDLANDS_BINARY + " --assets " + BIRDLANDS_SOURCE_ASSETS +
                      " --scene " + scene + " --save-dir " + (s / "save").string() + " --report " + (s / (name + ".json")).string() +
                      " --probe GameManager/PlayerController.landing" + extra + " -- " + (s / (name + ".keys")).string() + " 2>" +
                      (s / (name + ".err")).string();
    int status = std::system(cmd.c_str());
    EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 0) << slurp(s / (name + ".err"));
    return json::parse(slurp(s / (name + ".json")), nullptr, false);
}

TEST(KeySession, ByKeysTheBirdDivesLandsWalksAndTheWindowsCloseKeepsTheCoins) {
    for (const char* tool : {"xvfb-run", "xdotool", "python3"})
        if (!bl::test::haveTool(tool)) SKIP_OR_FAIL_FOR_MISSING(tool << " is not installed: no real window to send keys to");
    Scratch s;
    // Close the tutorial, take off, climb, then dive at the ground with the turbo on.
    json dive = playByKeys(s, "dive",
                           "1.5 key Return\n0.5 key f\n0.2 keydown w\n2 keyup w\n0.1 keydown s\n0.1 key shift\n4 keyup s\n"
                           "0.5 sleep 0\n");
    ASSERT_TRUE(dive.is_object());
    EXPECT_EQ(dive["state"], "Play");
    EXPECT_EQ(dive["player"]["mode"], "Ground") << "meeting the ground landed the bird";
    EXPECT_EQ(dive["probes"]["GameManager/PlayerController.landing"], false);
    EXPECT_GT(dive["player"]["position"][1].get<double>(), -26) << "on the ground, not below it";
    int coins = dive["progress"]["coins"].get<int>();
    EXPECT_GT(coins, 0);

    // Again in the same save: take off, climb, press LAND, walk, and close the window.
    json land = playByKeys(s, "land",
                           "1 key f\n0.2 keydown w\n1.5 keyup w\n0.1 key g\n3 keydown w\n1 keyup w\n0.5 sleep 0\n");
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
    json run = playByKeys(s, "menu", "1 key Return\n0.5 key Return\n1.5 key Return\n0.3 sleep 0\n", "menu");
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
    json run = playByKeys(s, "double", "1 freeze\n0 key Return Return\n0.2 thaw\n1.5 key Return\n0.3 sleep 0\n", "menu",
                          " --seed 7 --record " + (s / "double.input").string());
    ASSERT_TRUE(run.is_object());
    EXPECT_EQ(run["scene"], "game");
    EXPECT_EQ(run["state"], "Play") << "the third press closed the tutorial panel";
    EXPECT_EQ(run["progress"]["coins"], 100000);

    std::string recording = slurp(s / "double.input");
    size_t levels = recording.find(" click btnLevels\n"), level1 = recording.find(" click btnLoadLevel_1\n");
    ASSERT_NE(levels, std::string::npos) << recording.substr(0, 400);
    ASSERT_NE(level1, std::string::npos) << recording.substr(0, 400);
    EXPECT_EQ(recording.find(" frame ", levels), recording.find(" frame ", level1)) << "both taps in one frame";

    RunResult replay = runGame("--headless --assets " + std::string(BIRDLANDS_SOURCE_ASSETS) + " --scene menu --seed 7 --input " +
                                   (s / "double.input").string() + " --save-dir " + (s / "replay").string() + " --report " +
                                   (s / "replay.json").string() + " --probe GameManager/PlayerController.landing",
                               s);
    ASSERT_EQ(replay.exitCode, 0) << replay.err;
    json again = json::parse(slurp(s / "replay.json"), nullptr, false);
    ASSERT_TRUE(again.is_object());
    for (json* r : {&run, &again}) {
        r->erase("render");
        r->erase("sim");
    }
    EXPECT_EQ(again.dump(1), run.dump(1));
}

}  // namespace
