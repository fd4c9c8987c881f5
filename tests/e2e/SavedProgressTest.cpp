// Progress that the game cannot lose: every way out of a level keeps what it earned, one game at
// a time holds a save folder, a save that fails during play is retried, and output files that
// cannot be written fail the run.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <map>
#include <thread>

#include "GameSession.h"

using namespace e2e;
using nlohmann::json;

namespace {

// Walking forward for ten seconds earns 45 experience (5 for each full second of 1.02 s).
const std::string kWalk = "0 axis Vertical 1\n10 axis Vertical 0\n";

// Each name gets a save folder of its own, so runs that share one Scratch do not load each other's
// values: the second case of a loop starts without the first one's 100000 coins.
Played session(const Scratch& s, const std::string& name, const std::string& script, const std::string& args) {
    Session game;
    game.save = s / (name + "-save");
    game.script = script;
    game.args = args;
    return play(s, name, game);
}

// Polls `file` until it holds `text`, for up to `seconds` of wall time.
bool waitFor(const std::filesystem::path& file, const std::string& text, double seconds = 20) {
    // The steady clock keeps the limit true even if the system time is changed while a test waits.
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) {
        // The whole file is read again at each look, so only text that stays in it, such as a log
        // line, is sure to be seen. The first look comes before any sleep.
        if (slurp(file).find(text) != std::string::npos) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
}

// Builds the argument list for a Background game, which runs beside the test instead of being
// waited for at once. The input, log and report files carry `name`, but the save folder is always
// "save", so a second game can be pointed at the same store.
std::vector<std::string> gameArgs(const Scratch& s, const std::string& name, const std::string& script,
                                  const std::string& seconds) {
    // The script has to be on disk before the arguments are handed to Background, since the game
    // reads it by path.
    s.write(name + ".input", script);
    return {"--headless", "--assets", BIRDLANDS_SOURCE_ASSETS, "--scene", "game", "--seconds", seconds,
            "--save-dir", (s / "save").string(), "--input", (s / (name + ".input")).string(),
            "--log", (s / (name + ".log")).string(), "--report", (s / (name + ".json")).string()};
}

}  // namespace

// The expected values are read from the store after the process has ended, so they show what was
// really kept and not what the report claims. Ten seconds hold nine full steps of 1.02 s, and 9 *
// 5 gives the 45.
TEST(SavedProgress, EveryWayOutOfALevelKeepsTheExperienceAndTheCoinsItEarned) {
    struct Case {
        const char* name;
        std::string script;
        const char* scene;  // where the run ends
    };
    // The tutorial's gift of 100000 coins is earned in the run too.
    const std::string tutorial = "0.2 click btnSaveTutor\n";
    // Both cases earn the same and differ only in the way out: the first is still in the level
    // when its 12 seconds end, the second pauses and loads the menu before that.
    const Case cases[] = {
        {"end", tutorial + kWalk, "game"},
        {"menu", tutorial + kWalk + "10.5 click btnChangeState_Pause\n10.8 click btnLoadMenu_1\n", "menu"},
    };
    Scratch s;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Played p = session(s, c.name, c.script, "--seconds 12");
        ASSERT_EQ(p.result.exitCode, 0) << p.result.err;
        EXPECT_EQ(p.report["scene"], c.scene);
        auto stored = storedValues(s / (std::string(c.name) + "-save"));
        EXPECT_EQ(stored["XP"], "45");
        EXPECT_EQ(stored["xpCurrency"], "100000");
    }
}

// Three runs share one folder: the first holds it, the second is refused while the first plays,
// and the third repeats the second's script once the folder is free. The coins show the order:
// 100000 - 250 = 99750, then 99750 - 200 = 99550.
TEST(SavedProgress, ASecondGameOnTheSameFolderIsTurnedAwayAndNeitherLosesAPurchase) {
    Scratch s;
    // The horn of -1 is out of range on purpose: the log line about it is the sign the test waits
    // for. With "tutor" at 1 the scripts need no tutorial click, so its gift stays out of the
    // sums.
    seedStore(s / "save", {{"xpCurrency", 100000}, {"tutor", 1}, {"horn", -1}});
    // The first game buys a health level (250) and plays on for a while.
    Background first(gameArgs(s, "first", "0.3 click btnOpenShop_UpdateAll\n0.4 click btnUpgradeButton_hp\n"
                                          "0.5 click btnHide_screenShop\n",
                              "120"),
                     s);
    // Its first log line (the edited horn, set right) comes once it holds the folder.
    ASSERT_TRUE(waitFor(s / "first.log", "horn"));
    Session second;
    second.save = s / "save";
    second.script = "0.3 click btnOpenShop_UpdateAll\n0.4 click btnUpgradeButton_ag\n";
    second.args = "--seconds 2";
    Played turnedAway = play(s, "second", second);
    // The refused run must have its own exit code, apart from the 1 of an output file that fails
    // and the 2 of a bad argument.
    EXPECT_EQ(turnedAway.result.exitCode, 4);
    EXPECT_NE(turnedAway.result.err.find("saved-values.sqlite3: in use by another running game (process " +
                                         std::to_string(first.pid()) + ")"),
              std::string::npos)
        << turnedAway.result.err;
    EXPECT_EQ(std::count(turnedAway.result.err.begin(), turnedAway.result.err.end(), '\n'), 1);
    EXPECT_NE(turnedAway.log.find("0 error " + (s / "save" / "saved-values.sqlite3").string() + ": in use by another running game"),
              std::string::npos)
        << "the log says so too: " << turnedAway.log;
    // The store is read only after the first game has ended, when its last save is done. Agility
    // must wait for the third run, since the refused game never got to its purchase.
    ASSERT_EQ(first.wait(), 0) << slurp(s / "stderr.txt");
    auto stored = storedValues(s / "save");
    EXPECT_EQ(stored["healthLvl"], "1");
    EXPECT_EQ(stored["xpCurrency"], "99750");

    // Once the first has ended, the second plays and buys from what the first left.
    Played again = play(s, "again", second);
    ASSERT_EQ(again.result.exitCode, 0) << again.result.err;
    stored = storedValues(s / "save");
    EXPECT_EQ(stored["healthLvl"], "1");
    EXPECT_EQ(stored["agilityLvl"], "1");
    EXPECT_EQ(stored["xpCurrency"], "99550");
}

// Each case breaks the store while a game runs, waits until the log tells of the failure, and then
// expects a later save to succeed. The purchase at 3 seconds is what makes the game try to save
// during the fault.
TEST(SavedProgress, ASaveThatFailsDuringPlayIsRetriedWhileTheGameGoesOn) {
    enum Fault { kLockHeld, kFileRemoved };
    struct Case {
        const char* name;
        Fault fault;
    };
    const Case cases[] = {{"another program holds the write lock", kLockHeld},
                          {"the save file is removed", kFileRemoved}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh folder for each case: the log and report names are the same in both, and old
        // text in play.log would satisfy waitFor at once.
        Scratch s;
        const auto file = s / "save" / "saved-values.sqlite3";
        seedStore(s / "save", {{"xpCurrency", 100000}, {"tutor", 1}, {"horn", -1}});
        sqlite3* other = nullptr;
        if (c.fault == kLockHeld) {
            ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
            // A write lock that readers pass: the game opens, but cannot save.
            ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
        }
        // Purchases save at once; the first comes well after the fault is in place.
        Background game(gameArgs(s, "play", "3 click btnOpenShop_UpdateAll\n3.1 click btnUpgradeButton_hp\n"
                                            "3.2 click btnHide_screenShop\n",
                                 "40"),
                        s);
        // The file may go only after the horn line shows that the values were loaded. Removed
        // earlier, it would leave the game to start without the seeded 100000 coins, and 99750
        // could not come out.
        if (c.fault == kFileRemoved) {
            ASSERT_TRUE(waitFor(s / "play.log", "horn"));
            std::filesystem::remove(file);
        }
        // EXPECT and not ASSERT: even if the message never comes, the code below must still
        // release the lock and wait for the game.
        EXPECT_TRUE(waitFor(s / "play.log", "Saving failed"));
        // The lock has to go while the game is still running, so that a retry can get through.
        // Held to the end, it would give the exit code 4 of the next test. A removed file needs no
        // such step.
        if (other) {
            sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
            sqlite3_close(other);
        }
        ASSERT_EQ(game.wait(), 0) << slurp(s / "stderr.txt");
        std::string log = slurp(s / "play.log");
        // Retries may fail many times over, yet the log gets one line when the trouble starts and
        // one when it ends.
        EXPECT_EQ(linesWith(log, "error Saving failed: " + file.string()), 1) << "told once\n" << log;
        EXPECT_EQ(linesWith(log, "info Saving works again"), 1) << log;
        json report = json::parse(slurp(s / "play.json"));
        // 40 seconds at 40 frames each make 1600 frames: neither the failed save nor the retries
        // cut the run short.
        EXPECT_EQ(report["frames"], 40 * 40) << "the run went on to its end";
        auto stored = storedValues(s / "save");
        EXPECT_EQ(stored["healthLvl"], "1");
        EXPECT_EQ(stored["xpCurrency"], "99750");
        EXPECT_EQ(stored["tutor"], "1") << "a file made again holds every value, not only the changes";
    }
}

// The counterpart of the retry test: here the lock is kept until the game has exited, so its final
// save fails as well. The report and the log must be complete all the same, and standard error
// must name the cause in a single line.
TEST(SavedProgress, ASaveStillFailingAtTheEndExitsFourAfterTheReportAndLog) {
    Scratch s;
    const auto file = s / "save" / "saved-values.sqlite3";
    seedStore(s / "save", {{"xpCurrency", 100000}, {"tutor", 1}});
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    // BEGIN IMMEDIATE takes the write lock at once without writing anything. Other connections can
    // still read, so the game loads its 100000 coins and fails only when it saves.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    Background game(gameArgs(s, "play", "0.3 click btnOpenShop_UpdateAll\n0.4 click btnUpgradeButton_hp\n", "8"), s);
    // Waiting comes before the ROLLBACK: releasing the lock earlier would let the final save
    // through and the run would not end with 4.
    int code = game.wait();
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_EQ(code, 4);
    std::string err = slurp(s / "stderr.txt");
    EXPECT_NE(err.find("birdlands: " + file.string() + ": cannot save values: locked by another program"),
              std::string::npos)
        << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    json report = json::parse(slurp(s / "play.json"));
    EXPECT_EQ(report["frames"], 8 * 40);
    EXPECT_EQ(linesWith(slurp(s / "play.log"), "Saving failed"), 1);
    // The health level bought for 250 is lost with the failed save, so the count is the seeded
    // 100000 and not 99750.
    EXPECT_EQ(storedValues(s / "save")["xpCurrency"], "100000") << "the store holds its last save";
}

// Two kinds of failure are told apart by the exit code: 1 when a file cannot be written, 2 when an
// option has an empty name. /dev/full can be opened but refuses every write for lack of space,
// while a missing folder already fails at opening.
TEST(OutputFiles, AFileThatCannotBeWrittenFailsTheRunAndNamesIt) {
    struct Case {
        const char* name;
        std::string args;
        int exitCode;
        const char* message;
        bool windowed = false;  // a screenshot needs a window: SDL's offscreen one, no X server
    };
    const std::string noFolder = "/nonexistent-bl-folder/shot.png";
    const Case cases[] = {
        {"report", "--report /dev/full", 1, "/dev/full: cannot write the report (No space left on device)"},
        {"log", "--log /dev/full", 1, "/dev/full: cannot write the log (No space left on device)"},
        {"screenshot", "--screenshot " + noFolder, 1, "/nonexistent-bl-folder/shot.png: cannot write the screenshot (No such file or directory)", true},
        {"screenshot on a full disk", "--screenshot /dev/full", 1, "/dev/full: cannot write the screenshot (No space left on device)", true},
        {"empty record", "--record ''", 2, "--record: needs a file name"},
        {"empty report", "--report ''", 2, "--report: needs a file name"},
        {"empty log", "--log ''", 2, "--log: needs a file name"},
        {"empty screenshot", "--screenshot ''", 2, "--screenshot: needs a file name", true},
    };
    Scratch s;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::create_directories(s / "runtime");
        // A runtime folder under the XDG rules must be open to its owner only, hence 0700.
        // Creating it again in a later case does no harm.
        chmod((s / "runtime").c_str(), 0700);
        std::string env = c.windowed ? "XDG_RUNTIME_DIR=" + (s / "runtime").string() + " SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy" : "";
        RunResult r = runGame(std::string(c.windowed ? "" : "--headless ") + "--assets " + BIRDLANDS_SOURCE_ASSETS + " --scene game --frames 5 --save-dir " +
                                  (s / "save").string() + " " + c.args,
                              s, env);
        EXPECT_EQ(r.exitCode, c.exitCode);
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        // One line break means one message: the user gets the file and the reason, with no second
        // complaint after it.
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    }
    // All cases share this folder, so the check proves that at least one of the runs saved, not
    // each of them.
    EXPECT_TRUE(std::filesystem::exists(s / "save" / "saved-values.sqlite3")) << "the run itself saved";
}

namespace {

// A store as another tool may have written it: integers and floats.
void seedValues(const std::filesystem::path& dir, const std::map<std::string, int>& ints,
                const std::map<std::string, double>& floats = {}) {
    // The integers go in first and create the store; the floats are then added to the same table
    // through a second connection.
    seedStore(dir, ints);
    sqlite3* db = nullptr;
    // ASSERT_EQ returns from the function it stands in, which must therefore return void. The
    // calling test itself is not stopped by it.
    ASSERT_EQ(sqlite3_open((dir / "saved-values.sqlite3").c_str(), &db), SQLITE_OK);
    for (const auto& [key, value] : floats) {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO saved_values VALUES(?, 'float', ?)", -1, &st, nullptr);
        // The values are bound rather than put into the SQL text, so 1e300 arrives as the exact
        // double. SQLITE_TRANSIENT makes SQLite take its own copy of the key.
        sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_double(st, 2, value);
        sqlite3_step(st);
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
}

}  // namespace

// Each case seeds values beyond what play can give, runs three seconds and compares one number
// from the report. The load must also give one warning for each value it corrects, so a case with
// two bad values expects two.
TEST(SavedRangesRun, AnEditedSaveIsHeldToWhatPlayCanReach) {
    struct Case {
        const char* name;
        std::map<std::string, int> ints;
        std::map<std::string, double> floats;
        std::string scene, script, probe;
        // the report's value at `path` (a JSON pointer), and the warnings the load gave
        std::string path;
        double expected;
        int warnings;
    };
    const std::string walk = "0 axis Vertical 1\n";
    // Most values move to the nearest end of their range: a million speed levels count as 10,
    // which gives 10 / 30 + 0.7, and -20 counts as 0, which gives 0.7. The driving level differs:
    // 99 becomes 1 and not the highest level. In the paths, ~1 is how a JSON pointer writes a
    // slash inside a key.
    const Case cases[] = {
        {"a million speed levels", {{"Skill_1_lvl", 1000000}}, {}, "game", "", "", "/player/runSpeedMultiplier", 10.0 / 30 + 0.7, 1},
        {"speed level -20", {{"Skill_1_lvl", -20}}, {}, "game", "", "", "/player/runSpeedMultiplier", 0.7, 1},
        {"damage and horn -20", {{"Skill_0_lvl", -20}, {"horn", -20}}, {}, "game", "", "", "/player/dmgMultiplier", 1, 2},
        {"damage a million, horn 5", {{"Skill_0_lvl", 1000000}, {"horn", 5}}, {}, "game", "", "", "/player/dmgMultiplier", 4, 2},
        {"movement energy 1e300", {}, {{"energyForMove", 1e300}}, "game", walk, "GameManager/PlayerController.energyForMove",
         "/probes/GameManager~1PlayerController.energyForMove", 300, 1},
        {"movement energy -2000", {}, {{"energyForMove", -2000}}, "game", walk, "GameManager/PlayerController.energyForMove",
         "/probes/GameManager~1PlayerController.energyForMove", 100, 1},
        {"INT_MAX young allies", {{"MyChildren", INT_MAX}}, {}, "game", "", "", "/progress/myChildren", 10, 1},
        {"INT_MAX young allies, the herd", {{"MyChildren", INT_MAX}}, {}, "game", "", "", "/world/allies", 10, 1},
        {"1000 young allies", {{"MyChildren", 1000}}, {}, "game", "", "", "/world/allies", 10, 1},
        {"negative coins", {{"xpCurrency", -5000}}, {}, "game", "", "", "/progress/coins", 0, 1},
        {"driving level 0", {{"pclevel", 0}}, {}, "drivingLevel", "", "Camera/gGame.p_currentLevel",
         "/probes/Camera~1gGame.p_currentLevel", 1, 1},
        {"driving level 99", {{"pclevel", 99}}, {}, "drivingLevel", "", "Camera/gGame.p_currentLevel",
         "/probes/Camera~1gGame.p_currentLevel", 1, 1},
    };
    Scratch s;
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto save = s / ("save" + std::to_string(n++));
        auto ints = c.ints;
        // The tutorial is marked as done in every case, so the walking scripts need no click to
        // close it.
        ints["tutor"] = 1;
        seedValues(save, ints, c.floats);
        Session game;
        game.scene = c.scene;
        game.save = save;
        game.script = c.script;
        game.args = "--seconds 3";
        game.probes = c.probe;
        Played p = play(s, "ranges", game);
        ASSERT_EQ(p.result.exitCode, 0) << p.result.err;
        // at() throws when the path is not in the report, so a misspelt path fails the test
        // instead of comparing with an empty value.
        EXPECT_NEAR(p.report.at(json::json_pointer(c.path)).get<double>(), c.expected, 1e-5);
        EXPECT_EQ(linesWith(p.log, "warning Saved value"), c.warnings) << p.log;
    }
}

// The click on level 1 works only if that level is open, and the change of scene from the list to
// "drivingLevel" is the proof. The values cover both ends of int, a small negative number and
// zero.
TEST(SavedRangesRun, LevelOneOfTheDrivingListIsOpenWhateverTheSaveSays) {
    for (int highest : {INT_MAX, INT_MIN, -5, 0}) {
        SCOPED_TRACE(highest);
        Scratch s;
        seedStore(s / "save", {{"pelevel", highest}});
        Session list;
        list.scene = "driving";
        list.save = s / "save";
        list.script = "0.2 click btnSelectLevel_1\n";
        list.args = "--seconds 1";
        Played p = play(s, "list", list);
        ASSERT_EQ(p.result.exitCode, 0) << p.result.err;
        EXPECT_EQ(p.report["scene"], "drivingLevel");
    }
}

// Adding to INT_MAX in an int would overflow, so each script earns something on top of it: two
// steps of walking would add 10 experience, the tutorial 100000 coins. The total must stay exactly
// where it was.
TEST(SavedRangesRun, EarningsOnTopOfTheLargestSavedValuesStayThereInsteadOfWrapping) {
    struct Case {
        const char* name;
        std::map<std::string, int> ints;
        std::string script;
        std::string path;
        double expected;
    };
    // The coins case leaves "tutor" out, because the tutorial must still be open for its gift to
    // be given.
    const Case cases[] = {
        {"the most experience and a walk", {{"XP", INT_MAX}, {"tutor", 1}}, "0 axis Vertical 1\n", "/progress/xp", INT_MAX},
        {"the most coins and the tutorial's gift", {{"xpCurrency", INT_MAX}}, "0.2 click btnSaveTutor\n", "/progress/coins",
         INT_MAX},
        {"the level of the most experience", {{"XP", INT_MAX}, {"PLEVEL", 6554}, {"tutor", 1}}, "0 axis Vertical 1\n",
         "/progress/level", 6554},
    };
    Scratch s;
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto save = s / ("save" + std::to_string(n++));
        seedStore(save, c.ints);
        Session game;
        game.save = save;
        game.script = c.script;
        game.args = "--seconds 3";
        Played p = play(s, "wrap", game);
        ASSERT_EQ(p.result.exitCode, 0) << p.result.err;
        EXPECT_EQ(p.report.at(json::json_pointer(c.path)).get<double>(), c.expected);
        // The largest values are within range, so the load must not warn about them. A double
        // holds INT_MAX exactly, which is why the check above needs no tolerance.
        EXPECT_EQ(linesWith(p.log, "warning"), 0) << p.log;
    }
}
