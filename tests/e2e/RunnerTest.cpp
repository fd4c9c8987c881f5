/*
 * Runs the game binary through a shell, one process per run, and judges it from outside by its
 * exit code, standard output, standard error and the files it leaves. In these cases 0 is a good
 * run, 2 a refused command line or input script, 3 a scene that is broken or not there and 4 a
 * store that cannot be read. Tests keep their files in a Scratch folder and pass save folders
 * inside it where the game gets as far as using one. Reports asked for with "--report -" come back
 * on standard output and are parsed as JSON.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "RunGame.h"

using namespace e2e;
using nlohmann::json;

namespace {

// The trailing space matters: callers append their next option straight onto this string.
const std::string kHeadless = std::string("--headless --assets ") + BIRDLANDS_SOURCE_ASSETS + " ";

}  // namespace

TEST(Runner, AHeadlessRunReportsItsFramesAndSavesTheStore) {
    Scratch s;
    // The whole of standard output is parsed as the report below, so any other text printed there
    // would make the parse throw.
    auto r = runGame(kHeadless + "--scene game --seconds 2 --report - --save-dir " + (s / "save").string(), s);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    json report = json::parse(r.out);
    // Two seconds at 0.025 s a frame: 2 / 0.025 = 80.
    EXPECT_EQ(report["frames"], 80);
    EXPECT_EQ(report["scene"], "game");
    EXPECT_DOUBLE_EQ(report["seconds"].get<double>(), 2.0);
    for (const char* key : {"state", "player", "progress", "world", "mission", "ads", "probes", "log"})
        EXPECT_TRUE(report.contains(key)) << key;
    // The first frame is start-up; the other 79 are timed as frames.
    EXPECT_EQ(report["sim"]["frames"], 79);
    EXPECT_GT(report["sim"]["startupMs"].get<double>(), 0.0);
    EXPECT_GE(report["sim"]["worstFrameMs"].get<double>(), report["sim"]["frameMs"].get<double>());

    sqlite3* db = nullptr;
    // Opening read-only does not create a file, so this also proves that the run itself wrote the
    // store into the fresh folder.
    ASSERT_EQ(sqlite3_open_v2((s / "save/saved-values.sqlite3").c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    // SQLite keeps the text of the CREATE TABLE statement in sqlite_master, so the search below
    // depends on the spelling and spacing used there.
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT sql FROM sqlite_master WHERE name = 'saved_values'", -1, &st, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    // Copied into a string because the column's text is gone once the statement is finalized.
    std::string sql = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    EXPECT_NE(sql.find("key TEXT PRIMARY KEY NOT NULL"), std::string::npos) << sql;
    sqlite3_finalize(st);
    sqlite3_close(db);
}

TEST(Runner, BadCommandLinesAndScriptsExitWithTwo) {
    Scratch s;
    s.write("bad.input", "0 axis Vertical 1\n1.5 jump\n");
    s.write("nan.input", "0 joystick nan 0\n");
    // 1e999 is too large for a double, so it must be refused rather than read as infinity.
    s.write("inf.input", "0 axis Vertical 1e999\n");
    // A folder where a script is expected: on Linux it can be opened for reading, though not read.
    std::filesystem::create_directories(s / "folder.input");
    const std::string save = " --save-dir " + (s / "save").string();
    struct Case { std::string args; std::string message; };
    // Several values sit just past an integer type: 2147483648 is one more than a 32-bit int
    // holds, and 18446744073709551617 is 2^64 + 1, which would wrap round to index 1. The printf
    // case passes the byte 0xFF, which never occurs in UTF-8. The report case asks for a million
    // frames, so a path checked only after the run would show as a very long wait.
    const Case cases[] = {
        {"--width 2147483648", "--width: expected a whole number from 64 to 16384"},
        {"--height 99999999999999999999", "--height: expected a whole number"},
        {"--seconds 1e20", "--seconds: expected a number of seconds up to"},
        {"--seconds nan", "--seconds: expected a number of seconds"},
        {"--frames -5", "--frames: expected a whole number"},
        {"--probe 'A/B.c[18446744073709551617]'", "--probe: an index is a whole number"},
        {"--probe \"$(printf 'A/B.c\\377')\"", "--probe: not UTF-8 text"},
        {kHeadless + "--input " + (s / "folder.input").string() + save, "folder.input: the input script is not a file"},
        {kHeadless + "--input " + (s / "nan.input").string() + save, "nan.input:1: expected the joystick's x and y"},
        {kHeadless + "--input " + (s / "inf.input").string() + save, "inf.input:1: expected the axis value"},
        {kHeadless + "--report " + (s / "no/such/folder/r.json").string() + " --frames 1000000" + save, "r.json: cannot write this file"},
        {"--bogus", "unknown option \"--bogus\""},
        {"--frames", "--frames: needs a value"},
        {"--frames ten", "--frames: expected a whole number"},
        {"--seconds -1", "--seconds: expected a number of seconds"},
        {"--probe nodot", "--probe: expected Object/Component.field"},
        {kHeadless + "--input " + (s / "bad.input").string() + " --save-dir " + (s / "save").string(), "bad.input:2: unknown command \"jump\""},
    };
    for (const auto& c : cases) {
        auto r = runGame(c.args, s);
        EXPECT_EQ(r.exitCode, 2) << c.args;
        // Messages are matched as fragments, so the text around them may change without breaking
        // the test.
        EXPECT_NE(r.err.find(c.message), std::string::npos) << c.args << " -> " << r.err;
    }
}

TEST(Runner, ABrokenSceneExitsWithThreeNamingTheFileAndPlace) {
    Scratch s;
    // The size is a string where a number belongs. The place in the message counts from zero:
    // first object, first component.
    s.write("assets/scenes/game.json", R"({"objects": [{"name": "x", "components": [{"type": "Text", "fontSize": "big"}]}]})");
    auto r = runGame("--headless --assets " + (s / "assets").string() + " --scene game --frames 1 --save-dir " + (s / "save").string(), s);
    EXPECT_EQ(r.exitCode, 3);
    EXPECT_NE(r.err.find("game.json: /objects/0/components/0/fontSize: expected a number"), std::string::npos) << r.err;
    // The real assets are used here, so the scene's name is the only thing wrong.
    auto missing = runGame(kHeadless + "--scene nowhere --frames 1 --save-dir " + (s / "save").string(), s);
    EXPECT_EQ(missing.exitCode, 3);
    EXPECT_NE(missing.err.find("no such scene \"nowhere\""), std::string::npos) << missing.err;
}

TEST(Runner, ADamagedStoreExitsWithFourAndIsLeftAsItWas) {
    Scratch s;
    std::string garbage = "this is not a database\n";
    // 37 is odd, so the 200 bytes are all different; they include a zero byte at the start and
    // values above 127.
    for (int i = 0; i < 200; ++i) garbage += static_cast<char>((i * 37) % 256);
    s.write("save/saved-values.sqlite3", garbage);
    auto r = runGame(kHeadless + "--scene game --frames 5 --save-dir " + (s / "save").string(), s);
    EXPECT_EQ(r.exitCode, 4);
    EXPECT_NE(r.err.find("saved-values.sqlite3"), std::string::npos) << r.err;
    // The comparison is byte for byte: a store that was repaired, replaced or emptied would fail
    // it.
    EXPECT_EQ(slurp(s / "save/saved-values.sqlite3"), garbage);
}

// A run refused before its first frame says why in the log it was asked to write, as on
// standard error: a player or tool that reads only the log sees the cause.
TEST(Runner, ARefusalAtStartUpIsInTheLogToo) {
    Scratch s;
    s.write("broken/scenes/game.json", R"({"objects": [{"name": "x", "components": [{"type": "Text", "fontSize": "big"}]}]})");
    s.write("damaged/saved-values.sqlite3", "this is not a database\n");
    struct Case {
        const char* name;
        std::string args;
        int exitCode;
        std::string line;
    };
    const std::string save = " --save-dir " + (s / "save").string();
    const Case cases[] = {
        {"unknown option", "--bogus", 2, "0 error unknown option \"--bogus\""},
        {"bad value", "--frames ten", 2, "0 error --frames: expected a whole number"},
        {"no content folder", "--headless --assets " + (s / "none").string() + " --frames 1" + save, 2, "0 error --assets: no content folder at"},
        {"broken scene", "--headless --assets " + (s / "broken").string() + " --scene game --frames 1" + save, 3,
         "0 error " + (s / "broken/scenes/game.json").string() + ": /objects/0/components/0/fontSize: expected a number"},
        {"damaged store", kHeadless + "--scene game --frames 1 --save-dir " + (s / "damaged").string(), 4,
         "0 error " + (s / "damaged/saved-values.sqlite3").string()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::path log = s / "run.log";
        // All cases share this log path, so a line left by the case before must not be taken for
        // this one's.
        std::filesystem::remove(log);
        // The log option comes after the faulty one, so the game has to honour it even when an
        // earlier argument is refused.
        auto r = runGame(c.args + " --log " + log.string(), s);
        EXPECT_EQ(r.exitCode, c.exitCode) << r.err;
        std::string logged = slurp(log);
        // Searching backwards from position 0 can only match at the start, so this means "begins
        // with".
        EXPECT_EQ(logged.rfind(c.line, 0), 0u) << logged;
        EXPECT_EQ(std::count(logged.begin(), logged.end(), '\n'), 1) << logged;
        // Drops the 8 characters of "0 error " and the final newline, 9 in all, leaving the bare
        // message to look for on standard error.
        EXPECT_NE(r.err.find(logged.substr(8, logged.size() - 9)), std::string::npos) << "the same line as on standard error: " << r.err;
    }
}

TEST(Runner, TheSameCommandGivesTheSameReportAndLog) {
    Scratch s;
    s.write("walk.input", "0 axis Vertical 1\n1 joystick 0.5 0.5\n2 click btnFly\n");
    // Both runs start without a save folder, as values saved by an earlier run could change the
    // next one. The tag gives them separate logs and stores, so neither the report nor the log may
    // mention those paths if the two are to match.
    auto run = [&](const std::string& tag) {
        std::filesystem::remove_all(s / ("save" + tag));
        return runGame(kHeadless + "--scene game --seconds 5 --seed 7 --input " + (s / "walk.input").string() +
                           " --report - --log " + (s / ("log" + tag)).string() + " --save-dir " + (s / ("save" + tag)).string(),
                       s);
    };
    auto a = run("a"), b = run("b");
    ASSERT_EQ(a.exitCode, 0) << a.err;
    // Wall-clock timings are the one part that differs between identical runs.
    json ra = json::parse(a.out), rb = json::parse(b.out);
    ra.erase("sim");
    rb.erase("sim");
    EXPECT_EQ(ra, rb);
    EXPECT_EQ(slurp(s / "loga"), slurp(s / "logb"));
}

TEST(Runner, ContentCheckPassesOnTheShippedAssets) {
    Scratch s;
    auto r = runGame(std::string("--check --assets ") + BIRDLANDS_SOURCE_ASSETS, s);
    EXPECT_EQ(r.exitCode, 0) << r.err;
}

TEST(Runner, ScriptValuesBeyondTheirTravelAreHeldAtItsEnd) {
    Scratch s;
    // These are huge but finite, unlike the nan and 1e999 that are refused as bad input: they must
    // be accepted and limited. -1e300 fits a double but is far beyond a float.
    s.write("far.input", "0 joystick 0 3.4e38\n0 axis Vertical -1e300\n0.5 click btnFly\n1 joystick -1e30 1e30\n");
    auto r = runGame(kHeadless + "--scene game --seconds 3 --report - --input " + (s / "far.input").string() +
                         " --save-dir " + (s / "save").string(),
                     s);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    json report = json::parse(r.out);
    for (const json& v : report["player"]["position"]) {
        // JSON has no NaN or infinity, so a position that went wrong that way would not be a
        // number here.
        ASSERT_TRUE(v.is_number()) << report["player"];
        EXPECT_LT(std::abs(v.get<double>()), 1000) << report["player"];
    }
}

// The last frame's drawing can run a tap after that frame's line was written (GOT IT clicked in
// the final frame of a windowed session): the replay runs the lines after the last frame too.
TEST(Runner, AReplayRunsTheTapsRecordedAfterItsLastFrame) {
    struct Case {
        const char* script;
        const char* state;
    };
    // The scripts differ only in the tap at 0.05, the moment the second 0.025 s frame ends.
    // Without it the opening panel keeps the game in Pause; with it the state becomes Play.
    const Case cases[] = {
        {"0 frame 0.025\n0.025 frame 0.025\n", "Pause"},
        {"0 frame 0.025\n0.025 frame 0.025\n0.05 click btnSaveTutor\n", "Play"},
    };
    for (const Case& c : cases) {
        // A new folder for each case, so what the tap saves cannot carry over to another run.
        Scratch s;
        s.write("session.input", c.script);
        auto r = runGame(kHeadless + "--scene game --seed 7 --input " + (s / "session.input").string() +
                             " --report - --save-dir " + (s / "save").string(),
                         s);
        ASSERT_EQ(r.exitCode, 0) << r.err;
        json report = json::parse(r.out);
        // No length is given on the command line: the two frame lines set it, and the late tap
        // must not add a third frame.
        EXPECT_EQ(report["frames"], 2) << c.script;
        EXPECT_EQ(report["state"], c.state) << c.script;
    }
}
