// The game as the system ends it: a terminal that closes, Ctrl-C, a service manager's stop.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>

#include <chrono>
#include <nlohmann/json.hpp>
#include <thread>

#include "RunGame.h"

using namespace e2e;
using nlohmann::json;

namespace {

// Waits until `file` holds at least `lines` lines, for at most 20 seconds.
bool waitForLines(const std::filesystem::path& file, int lines) {
    for (int i = 0; i < 400; ++i) {
        std::string text = slurp(file);
        if (std::count(text.begin(), text.end(), '\n') >= lines) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

bool storeHasKey(const std::filesystem::path& file, const std::string& key) {
    sqlite3* db = nullptr;
    bool found = false;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT 1 FROM saved_values WHERE key = ?", -1, &st, nullptr) == SQLITE_OK) {
            sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
            found = sqlite3_step(st) == SQLITE_ROW;
        }
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return found;
}

TEST(Signals, TermIntAndHangUpEndTheRunWithTheFinalSaveReportAndLog) {
    for (int sig : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(sig);
        Scratch s;
        // A run that would go on for days, so that only the signal ends it.
        Background game({"--headless", "--assets", BIRDLANDS_SOURCE_ASSETS, "--scene", "game", "--seconds", "1000000",
                         "--save-dir", (s / "save").string(), "--log", (s / "game.log").string(),
                         "--report", (s / "report.json").string()},
                        s);
        ASSERT_GT(game.pid(), 0);
        // The log is written as the run goes; once a few lines are there, the scene is running.
        ASSERT_TRUE(waitForLines(s / "game.log", 3)) << slurp(s / "stderr.txt");
        kill(game.pid(), sig);
        EXPECT_EQ(game.wait(), 0) << slurp(s / "stderr.txt");
        EXPECT_NE(slurp(s / "stderr.txt").find("stopped by SIG"), std::string::npos);
        json report = json::parse(slurp(s / "report.json"), nullptr, false);
        ASSERT_TRUE(report.is_object()) << "the report is written";
        EXPECT_GT(report["frames"].get<long long>(), 0);
        EXPECT_TRUE(storeHasKey(s / "save/saved-values.sqlite3", "xpCurrency")) << "the final save happened";
    }
}

}  // namespace
