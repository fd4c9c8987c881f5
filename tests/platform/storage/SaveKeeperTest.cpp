// A save that fails does not end the game: the values wait in memory, the player is told once,
// and the save is tried again until it holds.
#include "platform/storage/SaveKeeper.h"

#include <sqlite3.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "TempDir.h"
#include "platform/core/Engine.h"
#include "platform/storage/FileSizeCap.h"
#include "platform/storage/SavedValues.h"
#include "platform/storage/SavedValuesError.h"
#include "platform/ui/Widgets.h"

using namespace bl;
using bl::test::FileSizeCap;
namespace fs = std::filesystem;

namespace {

// Gives each test an engine whose SaveKeeper writes to a real file in a temporary folder. Members
// are destroyed in reverse order, so the engine and the store it holds go before the folder
// object; keep `temp` declared first.
struct SaveKeeperTest : testing::Test {
    bl::test::TempDir temp{"bl-save-keeper"};
    fs::path dir = temp.path();
    Engine engine;

    SaveKeeperTest() { engine.system<SaveKeeper>().setValues(SavedValues::open(dir)); }
    fs::path file() const { return dir / "saved-values.sqlite3"; }
    SaveKeeper& keeper() { return engine.system<SaveKeeper>(); }
    // Game time passes only through these ticks of 25 ms, so seconds(3.1) runs 124 of them without
    // really waiting. Callers add 0.1 to a retry time to land a few ticks past it.
    void seconds(double s) {
        for (int i = 0; i < static_cast<int>(s * 40); ++i) engine.tick(1.0 / 40);
    }
    // Log lines that start with `prefix`.
    int logged(const std::string& prefix) {
        int n = 0;
        // rfind() with position 0 matches only at the start of the line, and the comparison adds 1
        // or 0.
        for (const LogLine& l : engine.log().lines()) n += l.text.rfind(prefix, 0) == 0;
        return n;
    }
};

// What another program reads from the file: the value of `key`, or -1.
int storedInt(const fs::path& file, const std::string& key) {
    // Reads over a connection of its own, so it sees what was committed to the file and not what
    // the store still holds in memory.
    sqlite3* db = nullptr;
    int out = -1;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, "SELECT value FROM saved_values WHERE key = ?", -1, &st, nullptr);
        sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        if (sqlite3_step(st) == SQLITE_ROW) out = sqlite3_column_int(st, 0);
        sqlite3_finalize(st);
    }
    // SQLite can hand out a connection even when opening fails, so it is closed on both paths;
    // closing a null one does nothing.
    sqlite3_close(db);
    return out;
}

}  // namespace

// The three faults run one after the other on the same engine and file, so log counts are compared
// with those taken at the start of the round.
TEST_F(SaveKeeperTest, AFailedSaveIsToldOnceRetriedAndHeldOnceTheFaultIsGone) {
    enum Fault { kLocked, kRemoved, kFull };
    struct Case {
        const char* name;
        Fault fault;
    };
    for (const Case& c : {Case{"locked", kLocked}, Case{"removed", kRemoved}, Case{"disk full", kFull}}) {
        SCOPED_TRACE(c.name);
        SavedValues& saved = engine.system<SaveKeeper>().values();
        saved.setInt("gold", 1);
        // A good save first proves that the failure below comes from the fault, and puts gold 1 in
        // the file for the later 2 to replace.
        ASSERT_TRUE(keeper().save());
        int errorsBefore = engine.log().count(LogLevel::Error);
        int failedBefore = logged("Saving failed: " + file().string());
        int worksBefore = logged("Saving works again");

        sqlite3* other = nullptr;
        std::optional<FileSizeCap> cap;
        if (c.fault == kLocked) {
            sqlite3_open(file().c_str(), &other);
            // BEGIN IMMEDIATE takes the write lock at once, before anything is written, and holds
            // it until the ROLLBACK below.
            ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
        } else if (c.fault == kRemoved) {
            fs::remove(file());
        } else {
            // The cap equals the present size, so the file cannot grow. The 20 strings of 3000
            // characters need about 60000 bytes of new pages; gold alone might fit into a page
            // already there.
            cap.emplace(fs::file_size(file()));
            for (int i = 0; i < 20; ++i) saved.setString("page" + std::to_string(i), std::string(3000, 'x'));
        }
        saved.setInt("gold", 2);
        EXPECT_FALSE(keeper().save());
        EXPECT_TRUE(keeper().failing());
        EXPECT_EQ(engine.log().count(LogLevel::Error), errorsBefore + 1);
        EXPECT_EQ(logged("Saving failed: " + file().string()), failedBefore + 1) << "told in the log";
        GameObject* notice = engine.find("SaveNotice");
        ASSERT_NE(notice, nullptr) << "told on screen";
        EXPECT_EQ(notice->getComponent<Text>()->text,
                  "Your progress could not be saved. The game goes on and tries again.");
        EXPECT_EQ(saved.getInt("gold"), 2) << "kept in memory";
        // A removed file is left out because nothing keeps that fault in place: the next retry can
        // write the file anew. The lock and the cap last until they are lifted below.
        if (c.fault != kRemoved) {
            seconds(SaveKeeper::kRetrySeconds + 0.1);
            EXPECT_TRUE(keeper().failing()) << "the retry meets the same fault";
            EXPECT_EQ(engine.log().count(LogLevel::Error), errorsBefore + 1) << "and is not told again";
        }

        if (other) {
            sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
            sqlite3_close(other);
        }
        if (cap) cap->lift();
        // save() is not called here, so the recovery has to come from the keeper's own retry
        // during the ticks.
        seconds(SaveKeeper::kRetrySeconds + 0.1);
        EXPECT_FALSE(keeper().failing());
        EXPECT_EQ(logged("Saving works again"), worksBefore + 1);
        EXPECT_EQ(storedInt(file(), "gold"), 2);
        // The notice must also be gone before the next round, where finding SaveNotice has to mean
        // that a new one was shown.
        seconds(SaveKeeper::kNoticeSeconds);
        EXPECT_EQ(engine.find("SaveNotice"), nullptr) << "the notice goes after its time";
    }
}

TEST_F(SaveKeeperTest, TheLastSaveTriesAgainForAWhileThenThrows) {
    engine.system<SaveKeeper>().values().setInt("gold", 3);
    sqlite3* other = nullptr;
    sqlite3_open(file().c_str(), &other);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    // The last save has no later tick to retry on, so it reports failure by throwing instead of
    // returning false.
    EXPECT_THROW(keeper().finalSave(), SavedValuesError);
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    // The value is not set again: the failed attempt must have kept it waiting for this one.
    keeper().finalSave();
    EXPECT_EQ(storedInt(file(), "gold"), 3);
}

// While another program holds the write lock, a save during play waits a moment for it once; the
// retries every few seconds and the saves after it do not wait, so the game does not stall each
// time. The last save of the run waits again.
TEST_F(SaveKeeperTest, WhileTheLockIsHeldOnlyTheFirstSaveAndTheLastOneWaitForIt) {
    enum Action { kSave, kRetry, kFinalSave };
    struct Step {
        const char* name;
        Action action;
        bool waits;
    };
    // The order matters, since each row starts from the failing state that the row before left
    // behind.
    const Step steps[] = {
        {"the first save", kSave, true},
        {"the retry three seconds on", kRetry, false},
        {"a save while failing", kSave, false},
        {"the next retry", kRetry, false},
        {"the last save", kFinalSave, true},
    };
    SavedValues& saved = engine.system<SaveKeeper>().values();
    sqlite3* other = nullptr;
    sqlite3_open(file().c_str(), &other);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    int gold = 10;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        // A new number in each step, 11 to 15, gives every save something to write. Only the last
        // one, 15, is looked for in the file at the end.
        saved.setInt("gold", ++gold);
        int waitsBefore = saved.lockWaits();
        switch (s.action) {
            case kSave: EXPECT_FALSE(keeper().save()); break;
            case kRetry: seconds(SaveKeeper::kRetrySeconds + 0.1); break;
            case kFinalSave: EXPECT_THROW(keeper().finalSave(), SavedValuesError); break;
        }
        EXPECT_TRUE(keeper().failing());
        // Compares two truth values: the wait counter must have grown in the steps marked so and
        // stood still in the others.
        EXPECT_EQ(saved.lockWaits() > waitsBefore, s.waits);
    }
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    seconds(SaveKeeper::kRetrySeconds + 0.1);
    EXPECT_FALSE(keeper().failing()) << "a retry that does not wait still saves once the lock is gone";
    EXPECT_EQ(storedInt(file(), "gold"), gold);
}
