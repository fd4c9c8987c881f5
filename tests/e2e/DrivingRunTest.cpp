/*
 * Drives the car scenes through scripted clicks and axis input and checks wins, losses and the
 * picture on screen. Each test makes a fresh folder, seeds the saved values that choose or unlock
 * a level, and runs the game. The headless tests then read three things: the JSON report, the log,
 * and the save file the game left behind. The last test opens a real window under a virtual X
 * server and counts coloured pixels in parts of the screenshot.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stb/stb_image.h>
#include <sys/stat.h>

#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "RunGame.h"

using namespace e2e;
using nlohmann::json;

namespace {

const std::string kAssets = BIRDLANDS_SOURCE_ASSETS;

// Writes the save file the game will load, so it has to run before the game does. Meant for a new
// folder: the plain INSERT does not replace a key that is already there. An empty map still
// creates the table.
void seed(const std::filesystem::path& dir, const std::map<std::string, int>& values) {
    std::filesystem::create_directories(dir);
    sqlite3* db = nullptr;
    sqlite3_open((dir / "saved-values.sqlite3").c_str(), &db);
    sqlite3_exec(db,
                 "CREATE TABLE IF NOT EXISTS saved_values(key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL "
                 "CHECK (type IN ('int','float','string')), value NOT NULL)",
                 nullptr, nullptr, nullptr);
    for (const auto& [k, v] : values) {
        // Keys go into the SQL unescaped, so they must not contain a quote; the tests pass plain
        // literals.
        std::string sql = "INSERT INTO saved_values VALUES('" + k + "', 'int', " + std::to_string(v) + ")";
        sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
    }
    sqlite3_close(db);
}

// Reads one value back after a run. It gives -1 when the file cannot be opened or the key has no
// row, which lets a test tell "nothing saved" from a saved 0.
int savedInt(const std::filesystem::path& dir, const std::string& key) {
    sqlite3* db = nullptr;
    int out = -1;
    // Opened read-only so that looking for a value never creates the file.
    if (sqlite3_open_v2((dir / "saved-values.sqlite3").c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) return out;
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "SELECT value FROM saved_values WHERE key = ?", -1, &st, nullptr);
    sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
    if (sqlite3_step(st) == SQLITE_ROW) out = sqlite3_column_int(st, 0);
    sqlite3_finalize(st);
    sqlite3_close(db);
    return out;
}

// Counts lines that hold the text anywhere, and counts a line once however often the text occurs
// in it.
int linesWith(const std::string& log, const std::string& text) {
    std::istringstream in(log);
    int n = 0;
    for (std::string line; std::getline(in, line);) n += line.find(text) != std::string::npos;
    return n;
}

// What one run leaves behind. The report stays null when the game exits with an error, so tests
// assert on the exit code before they read it.
struct Drive {
    RunResult result;
    json report;
    std::string log;
};

// Runs one headless game in the folder s. The save folder is the one tests fill with seed() and
// read with savedInt(), and the probe adds the car's botPoint to every report.
Drive drive(const Scratch& s, const std::string& scene, double seconds, const std::string& script) {
    s.write("drive.input", script);
    Drive d;
    d.result = runGame("--headless --assets " + kAssets + " --scene " + scene + " --seconds " + std::to_string(seconds) +
                           " --input " + (s / "drive.input").string() + " --save-dir " + (s / "save").string() +
                           " --log " + (s / "log.txt").string() + " --report - --probe car1/CarController.botPoint",
                       s);
    // With exceptions off, malformed output gives a discarded value, and the test fails at its own
    // checks instead of stopping here.
    if (d.result.exitCode == 0) d.report = json::parse(d.result.out, nullptr, false);
    d.log = slurp(s / "log.txt");
    return d;
}

TEST(DrivingRun, EachLevelIsReachedFromTheMenuAndWonByDrivingDownItsTrack) {
    for (int level = 1; level <= 6; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        Scratch s;
        // pelevel is seeded one below the level to be clicked: 3 for level 4. After the win it has
        // to read 4, as checked below.
        seed(s / "save", {{"pelevel", level - 1}});
        // The order matters: the menu leads to the level list, the list to the level, and the
        // pause must be lifted before the throttle is held. Nothing steers, so the car has to win
        // by going straight on.
        Drive d = drive(s, "menu", 30,
                        "0.2 click btnNextScene\n"
                        "0.4 click btnSelectLevel_" + std::to_string(level) + "\n"
                        "0.6 click btnSetPause_false\n"
                        "0.7 axis Vertical 1\n");
        ASSERT_EQ(d.result.exitCode, 0) << d.result.err;
        EXPECT_EQ(d.report["scene"], "drivingLevel");
        EXPECT_EQ(linesWith(d.log, "info Level " + std::to_string(level) + " completed"), 1);
        EXPECT_EQ(linesWith(d.log, "info Finished level:"), 1);
        EXPECT_EQ(savedInt(s / "save", "lvl" + std::to_string(level)), 3) << "a quick win is worth three stars";
        EXPECT_EQ(savedInt(s / "save", "pclevel"), level);
        EXPECT_EQ(savedInt(s / "save", "pelevel"), level);
    }
}

TEST(DrivingRun, ALockedLevelCannotBeStartedFromTheList) {
    Scratch s;
    // The save folder is not seeded, so no progress is stored and level 2 is still closed. The
    // click must leave the list scene in place.
    Drive d = drive(s, "driving", 1, "0.2 click btnSelectLevel_2\n");
    ASSERT_EQ(d.result.exitCode, 0) << d.result.err;
    EXPECT_EQ(d.report["scene"], "driving");
}

TEST(DrivingRun, TheHarvesterFinishesItsRoundAndLevelThreeIsLost) {
    Scratch s;
    seed(s / "save", {{"pclevel", 3}});
    // Only the pause is lifted and the player's car gets no input, so the harvester is left to
    // finish first. Seeding pclevel is what selects level 3 when drivingLevel is started directly.
    Drive d = drive(s, "drivingLevel", 60, "0.2 click btnSetPause_false\n");
    ASSERT_EQ(d.result.exitCode, 0) << d.result.err;
    EXPECT_EQ(d.report["probes"]["car1/CarController.botPoint"], 32);
    EXPECT_EQ(linesWith(d.log, "info losed level:"), 1);
    EXPECT_GE(linesWith(d.log, "info направление на точку "), 32);
    EXPECT_EQ(savedInt(s / "save", "lvl3"), -1) << "a loss saves nothing";
}

TEST(DrivingRun, LevelSixIsLostWhenItsFourMinutesRunOut) {
    Scratch s;
    seed(s / "save", {{"pclevel", 6}});
    // Four minutes are 240 s; the 5 more cover the pause before the click at 0.2 s and let the
    // loss be logged.
    Drive d = drive(s, "drivingLevel", 245, "0.2 click btnSetPause_false\n");
    ASSERT_EQ(d.result.exitCode, 0) << d.result.err;
    EXPECT_EQ(linesWith(d.log, "info losed level:"), 1);
    EXPECT_EQ(linesWith(d.log, "completed"), 0);
    EXPECT_EQ(d.report["timeScale"], 0);
}

bool haveXvfb() { return std::system("command -v xvfb-run >/dev/null 2>&1") == 0; }

// The car on the track of level 6, its clock and score above it.
TEST(DrivingWindow, TheCarDrivesItsTrackUnderTheClockAndTheScore) {
    if (!haveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    Scratch s;
    seed(s / "save", {{"pclevel", 6}});
    std::filesystem::path runtime = s / "runtime";
    std::filesystem::create_directories(runtime);
    // The runtime folder is meant to be open to its owner only.
    chmod(runtime.c_str(), 0700);
    s.write("drive.input", "0.3 click btnSetPause_false\n0.4 axis Vertical 1\n");
    RunResult r = runGame("--assets " + kAssets + " --scene drivingLevel --seconds 3 --input " + (s / "drive.input").string() +
                              " --screenshot " + (s / "shot.png").string() + " --save-dir " + (s / "save").string(),
                          s, "XDG_RUNTIME_DIR=" + runtime.string() + " SDL_AUDIODRIVER=dummy xvfb-run -a -s '-screen 0 1920x1080x24'");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    int w = 0, h = 0, n = 0;
    // The unique_ptr frees the picture on every way out, including a failed ASSERT, which returns
    // from the test at once.
    std::unique_ptr<unsigned char, decltype(&stbi_image_free)> px(stbi_load((s / "shot.png").c_str(), &w, &h, &n, 3), stbi_image_free);
    ASSERT_TRUE(px);
    // Gives the part of a box that passes the colour test, with the right and bottom edges left
    // out. The gold box is 340 x 40 = 13600 pixels, so its limit of 0.03 asks for more than 408 of
    // them.
    auto share = [&](int x0, int y0, int x1, int y1, auto test) {
        int hits = 0, all = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x, ++all) {
                const unsigned char* p = px.get() + (size_t(y) * w + x) * 3;
                hits += test(p[0], p[1], p[2]);
            }
        return double(hits) / all;
    };
    // The limits are loose ranges, not exact colours, so that shading and smoothed letter edges
    // still count.
    auto red = [](int r, int g, int b) { return r > 150 && g < 110 && b < 100; };
    auto gold = [](int r, int g, int b) { return r > 200 && g > 170 && b < 170; };
    auto white = [](int r, int g, int b) { return r > 220 && g > 220 && b > 220; };
    EXPECT_GT(share(400, 250, 880, 600, red), 0.01) << "the red car in the middle";
    EXPECT_GT(share(30, 25, 370, 65, gold), 0.03) << "the score in gold, top left";
    EXPECT_GT(share(500, 25, 780, 65, white), 0.03) << "the clock at the top";
}

}  // namespace
