// SIGKILL at random moments around the final save of a run: the store always opens and holds
// either the values before the run or the values the run saved, never a mix.
// BIRDLANDS_KILLS sets the number of kills (default 30; the long command runs hundreds).
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <map>
#include <random>
#include <thread>

#include "GameSession.h"

using namespace e2e;

namespace {

using Store = std::map<std::string, std::string>;

// The store's contents, or nullopt when it does not open or fails its integrity check. It opens
// for writing, as the game opens it, so that a save cut short is rolled back first.
std::optional<Store> readStore(const std::filesystem::path& file) {
    sqlite3* db = nullptr;
    std::optional<Store> out;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        bool intact = false;
        if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
            intact = std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))) == "ok";
        sqlite3_finalize(st);
        if (intact && sqlite3_prepare_v2(db, "SELECT key, type, value FROM saved_values", -1, &st, nullptr) == SQLITE_OK) {
            out.emplace();
            while (sqlite3_step(st) == SQLITE_ROW)
                (*out)[reinterpret_cast<const char*>(sqlite3_column_text(st, 0))] =
                    std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, 1))) + ":" +
                    reinterpret_cast<const char*>(sqlite3_column_text(st, 2));
        }
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return out;
}

// A fresh store with the values of an earlier session.
void seedOldStore(const std::filesystem::path& dir) {
    std::filesystem::remove_all(dir);
    seedStore(dir, {{"tutor", 1}, {"xpCurrency", 50}, {"XP", 7}, {"money", 3}}, {{"lvls", "old"}});
}

TEST(KillDuringSave, EveryStoreHoldsTheOldOrTheNewValuesOfTheSave) {
    Scratch s;
    s.write("walk.input", "0 axis Vertical 1\n1 joystick 0.4 1\n");
    const auto save = s / "save";
    std::vector<std::string> args{"--headless", "--assets", BIRDLANDS_SOURCE_ASSETS, "--scene", "game", "--seconds", "3",
                                  "--input", (s / "walk.input").string(), "--save-dir", save.string()};
    seedOldStore(save);
    auto before = readStore(save / "saved-values.sqlite3");
    ASSERT_TRUE(before);
    auto started = std::chrono::steady_clock::now();
    {
        Background reference(args, s);
        ASSERT_EQ(reference.wait(), 0) << slurp(s / "stderr.txt");
    }
    auto runTime = std::chrono::steady_clock::now() - started;
    auto after = readStore(save / "saved-values.sqlite3");
    ASSERT_TRUE(after);
    ASSERT_NE(*before, *after) << "the run's save changes the store";

    const char* env = std::getenv("BIRDLANDS_KILLS");
    int kills = env ? std::atoi(env) : 30;
    std::mt19937 random(20261223);
    // Most kills land near the end of the run, where the final save is.
    std::uniform_real_distribution<double> when(0.5, 1.1);
    int old = 0, saved = 0;
    for (int i = 0; i < kills; ++i) {
        seedOldStore(save);
        Background game(args, s);
        std::this_thread::sleep_for(std::chrono::duration_cast<std::chrono::microseconds>(runTime * when(random)));
        kill(game.pid(), SIGKILL);
        game.wait();
        auto now = readStore(save / "saved-values.sqlite3");
        ASSERT_TRUE(now) << "kill " << i << ": the store does not open or is damaged";
        if (*now == *before) ++old;
        else if (*now == *after) ++saved;
        else FAIL() << "kill " << i << ": the store holds a mix of old and new values";
    }
    RecordProperty("kills", kills);
    std::printf("%d kills: %d stores with the old values, %d with the saved ones\n", kills, old, saved);
}

}  // namespace
