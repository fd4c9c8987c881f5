/*
 * Checks SavedValues at three levels: through its own getters, through a second SQLite connection
 * that sees only what was committed, and through the raw bytes of the file. Most file tests fill a
 * store, flush it, let it close and open the folder again, because values live in memory until a
 * flush writes them. The tests of bad files build a broken or foreign file and expect opening to
 * throw without altering it. Locks, a file size cap and forked processes bring about the failures
 * that a running game can meet, and a later flush or open must then succeed.
 */
#include "platform/storage/SavedValues.h"

#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <climits>
#include <csignal>
#include <cmath>
#include <fstream>
#include <iterator>
#include <limits>
#include <random>
#include <set>

#include "TempDir.h"
#include "platform/storage/FileSizeCap.h"
#include "platform/storage/SavedValuesError.h"

using namespace bl;
namespace fs = std::filesystem;

namespace {

// Binary mode keeps every byte as it is, so two results can be compared to show that a file did
// not change.
std::string readBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Built by appending: GCC 12 warns falsely (-Wrestrict) on "literal" + std::to_string(i).
std::string numbered(const char* prefix, int i) {
    std::string out = prefix;
    out += std::to_string(i);
    return out;
}

// Truncating first matters to the tests that write a shorter file over a longer one.
void writeBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// A second connection straight to the file, as another tool would have.
class Sqlite {
public:
    // sqlite3_open() creates the database when there is none, which the tests of foreign tables
    // use to build theirs. The timeout lets a statement wait up to a second for a lock before it
    // fails.
    explicit Sqlite(const fs::path& file) {
        EXPECT_EQ(sqlite3_open(file.c_str(), &db_), SQLITE_OK);
        sqlite3_busy_timeout(db_, 1000);
    }
    ~Sqlite() { sqlite3_close_v2(db_); }
    Sqlite(const Sqlite&) = delete;
    Sqlite& operator=(const Sqlite&) = delete;

    void exec(const std::string& sql) {
        char* error = nullptr;
        EXPECT_EQ(sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK)
            << sql << ": " << (error ? error : "");
        // SQLite allocates the message, so it is freed here; after a success it is null and
        // freeing it does nothing.
        sqlite3_free(error);
    }
    // The first column of the first row as text, "" when there is none.
    std::string text(const std::string& sql) {
        sqlite3_stmt* stmt = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(db_, sql.c_str(), -1, &stmt, nullptr), SQLITE_OK) << sql;
        std::string out;
        // A NULL column also yields a null pointer, so it gives "" just as a missing row does.
        if (sqlite3_step(stmt) == SQLITE_ROW && sqlite3_column_text(stmt, 0))
            out = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        sqlite3_finalize(stmt);
        return out;
    }

private:
    sqlite3* db_ = nullptr;
};

// Gives each test an empty folder of its own. The store itself is opened by the tests, since many
// of them need something in the folder first or open it more than once.
class SavedValuesFile : public testing::Test {
protected:
    void SetUp() override { dir_ = temp_.path(); }

    fs::path file() const { return dir_ / "saved-values.sqlite3"; }

    // Opens, lets `fill` write, flushes and closes.
    template <class F>
    void saveWith(F fill) {
        auto store = SavedValues::open(dir_);
        fill(*store);
        store->flush();
    }

    // The header's change counter, which every write transaction on a rollback-journal file bumps.
    uint32_t changeCounter() const {
        // SQLite keeps this counter at offset 24 as four bytes, highest first: 0, 0, 1, 2 read as
        // 258. The step through unsigned char stops a byte of 0x80 or more from being widened as a
        // negative number and filling the higher bits.
        std::string bytes = readBytes(file());
        auto b = [&](int i) { return static_cast<uint32_t>(static_cast<unsigned char>(bytes.at(i))); };
        return b(24) << 24 | b(25) << 16 | b(26) << 8 | b(27);
    }

    bl::test::TempDir temp_{"bl-saved-values"};
    fs::path dir_;
};

}  // namespace

TEST(SavedValues, AMissingKeyIsNotAKeyAndReadsAsTheDefault) {
    auto store = SavedValues::inMemory();
    EXPECT_FALSE(store->hasKey("gold"));
    EXPECT_EQ(store->getInt("gold", 7), 7);
    EXPECT_EQ(store->getFloat("gold", 1.5f), 1.5f);
    EXPECT_EQ(store->getString("gold", "none"), "none");
}

TEST(SavedValues, AStoreInMemoryHasNoFileAndKeepsItsValuesAcrossAFlush) {
    auto store = SavedValues::inMemory();
    store->setInt("level", 3);
    store->flush();
    // An empty path is how a store without a file shows itself.
    EXPECT_TRUE(store->file().empty());
    EXPECT_EQ(store->getInt("level"), 3);
}

TEST_F(SavedValuesFile, ReadingAKeyAsAnotherTypeGivesTheDefaultInMemoryAndAfterReopening) {
    struct Case {
        const char* stored;
        const char* read;
        bool givesDefault;
    };
    // All nine pairs of stored and read type. Only the three equal pairs give the value; nothing
    // is converted, not even an int to a float or the string "12" to a number.
    const Case cases[] = {
        {"int", "int", false},       {"int", "float", true},    {"int", "string", true},
        {"float", "int", true},      {"float", "float", false}, {"float", "string", true},
        {"string", "int", true},     {"string", "float", true}, {"string", "string", false},
    };
    auto write = [](SavedValues& s, const std::string& key, const std::string& type) {
        if (type == "int") s.setInt(key, 42);
        if (type == "float") s.setFloat(key, 2.5f);
        if (type == "string") s.setString(key, "12");
    };
    auto check = [](const SavedValues& s, const std::string& key, const Case& c) {
        std::string read = c.read;
        // A wrong type hides the value from the getter, but the key still counts as present.
        EXPECT_TRUE(s.hasKey(key));
        if (read == "int") {
            EXPECT_EQ(s.getInt(key, -1), c.givesDefault ? -1 : 42);
        }
        if (read == "float") {
            EXPECT_EQ(s.getFloat(key, -1.f), c.givesDefault ? -1.f : 2.5f);
        }
        if (read == "string") {
            EXPECT_EQ(s.getString(key, "def"), c.givesDefault ? "def" : "12");
        }
    };
    // Each pair gets a key of its own, such as "int-as-float", so the rows do not overwrite one
    // another.
    auto key = [](const Case& c) { return std::string(c.stored) + "-as-" + c.read; };
    {
        auto store = SavedValues::open(dir_);
        for (const auto& c : cases) write(*store, key(c), c.stored);
        // This pass reads the values before any flush, and the one after reopening reads them from
        // the file; both must follow the same rule about types.
        for (const auto& c : cases) {
            SCOPED_TRACE(key(c) + " in memory");
            check(*store, key(c), c);
        }
        store->flush();
    }
    auto reopened = SavedValues::open(dir_);
    for (const auto& c : cases) {
        SCOPED_TRACE(key(c) + " reopened");
        check(*reopened, key(c), c);
    }
}

TEST_F(SavedValuesFile, ValuesSurviveClosingAndReopeningExactly) {
    // The length is passed because the text holds a zero byte, where building a string from the
    // bare literal would stop.
    const std::string awkward("quote ' \" ; -- \0 end \xc3\xa9", 22);
    saveWith([&](SavedValues& s) {
        s.setInt("min", INT_MIN);
        s.setInt("max", INT_MAX);
        s.setFloat("tenth", 0.1f);
        s.setFloat("tiny", std::numeric_limits<float>::denorm_min());
        s.setFloat("inf", -std::numeric_limits<float>::infinity());
        s.setString("empty", "");
        s.setString("awkward", awkward);
        s.setString("", "empty key");
    });
    auto store = SavedValues::open(dir_);
    EXPECT_EQ(store->getInt("min"), INT_MIN);
    EXPECT_EQ(store->getInt("max"), INT_MAX);
    // Plain equality is right here: SQLite stores a real as a double, and a double holds every
    // float exactly, even the smallest and the infinite ones.
    EXPECT_EQ(store->getFloat("tenth"), 0.1f);
    EXPECT_EQ(store->getFloat("tiny"), std::numeric_limits<float>::denorm_min());
    EXPECT_EQ(store->getFloat("inf"), -std::numeric_limits<float>::infinity());
    EXPECT_TRUE(store->hasKey("empty"));
    // The fallback "def" tells a stored empty string from a missing key.
    EXPECT_EQ(store->getString("empty", "def"), "");
    EXPECT_EQ(store->getString("awkward"), awkward);
    EXPECT_EQ(store->getString(""), "empty key");
}

TEST_F(SavedValuesFile, AFlushOfManyKeysSavesEveryOne) {
    saveWith([](SavedValues& s) {
        for (int i = 0; i < 250; ++i) s.setInt(numbered("k", i), i);
    });
    auto store = SavedValues::open(dir_);
    // Each value equals its index, so a mixed-up pair shows as well as a lost one, which reads as
    // -1. ASSERT stops at the first bad key instead of reporting up to 250.
    for (int i = 0; i < 250; ++i) ASSERT_EQ(store->getInt(numbered("k", i), -1), i) << i;
}

TEST_F(SavedValuesFile, WritingAKeyWithANewTypeReplacesItsTypeInTheFile) {
    saveWith([](SavedValues& s) { s.setInt("name", 5); });
    saveWith([](SavedValues& s) { s.setString("name", "Kestrel"); });
    auto store = SavedValues::open(dir_);
    EXPECT_EQ(store->getString("name"), "Kestrel");
    EXPECT_EQ(store->getInt("name", -1), -1);
    // The getters cannot show how many rows or which type the file holds, so the row is read
    // directly: type and value must have been replaced together.
    Sqlite other(file());
    EXPECT_EQ(other.text("SELECT type || ':' || value FROM saved_values WHERE key = 'name'"),
              "string:Kestrel");
}

TEST_F(SavedValuesFile, UnflushedChangesAreLostButFlushedOnesAreKept) {
    {
        auto store = SavedValues::open(dir_);
        store->setInt("gold", 100);
        store->flush();
        // These two changes stay in memory. The store goes out of scope without a flush, and its
        // destructor must not write them.
        store->setInt("gold", 500);
        store->setInt("gems", 3);
    }
    auto store = SavedValues::open(dir_);
    EXPECT_EQ(store->getInt("gold"), 100);
    EXPECT_FALSE(store->hasKey("gems"));
}

TEST_F(SavedValuesFile, AProcessThatDiesAfterAFlushKeepsWhatItFlushed) {
    // The child opens the store itself after the fork, so the connection and the hold on the
    // folder belong to the process that ends.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        auto store = SavedValues::open(dir_);
        store->setInt("gold", 100);
        store->flush();
        store->setInt("gold", 999);
        _exit(0);  // no destructor, no flush: as a crash would leave it
    }
    int status = 0;
    // The parent waits for the child to end before it opens the folder, since a folder held by
    // another process is refused.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(SavedValues::open(dir_)->getInt("gold"), 100);
}

TEST_F(SavedValuesFile, DeleteAllEmptiesTheFileOnlyAtTheNextFlush) {
    saveWith([](SavedValues& s) {
        s.setInt("a", 1);
        s.setString("b", "x");
    });
    {
        // No flush in this block, so the deletion is seen by this store alone and the file still
        // has both rows.
        auto store = SavedValues::open(dir_);
        store->deleteAll();
        EXPECT_FALSE(store->hasKey("a"));
    }
    EXPECT_EQ(SavedValues::open(dir_)->getInt("a"), 1);

    saveWith([](SavedValues& s) { s.deleteAll(); });
    Sqlite other(file());
    EXPECT_EQ(other.text("SELECT count(*) FROM saved_values"), "0");
}

// From a=1 and b=2 in the file, the wipe and the two new values must leave b=2 and c=3, all
// through one flush.
TEST_F(SavedValuesFile, ValuesSetAfterDeleteAllAreTheOnlyOnesSaved) {
    saveWith([](SavedValues& s) {
        s.setInt("a", 1);
        s.setInt("b", 2);
    });
    saveWith([](SavedValues& s) {
        s.deleteAll();
        s.setInt("b", 2);  // the same value it had: must still be written after the wipe
        s.setInt("c", 3);
    });
    auto store = SavedValues::open(dir_);
    EXPECT_FALSE(store->hasKey("a"));
    EXPECT_EQ(store->getInt("b"), 2);
    EXPECT_EQ(store->getInt("c"), 3);
}

// The table checks the type name but not that the value fits it, so another program can leave rows
// like these. Such a row must not stop the store from opening; only its own key falls back to the
// default.
TEST_F(SavedValuesFile, AValueThatDoesNotFitItsTypeInTheFileReadsAsTheDefault) {
    // An empty save makes the file and its table, which the inserts below need.
    saveWith([](SavedValues&) {});
    struct Case {
        const char* key;
        const char* type;
        const char* value;  // SQL literal
        const char* read;
        const char* expected;  // what the getter returns with default -1 / "def"
    };
    // 1099511627776 is 2 to the power 40, too large for a 32-bit int. The last row is the one
    // accepted mismatch: a float stored as the whole number 7 still reads as 7.
    const Case cases[] = {
        {"real-as-int", "int", "3.5", "int", "-1"},
        {"text-as-int", "int", "'7'", "int", "-1"},
        {"blob-as-int", "int", "x'07'", "int", "-1"},
        {"huge-int", "int", "1099511627776", "int", "-1"},
        {"text-as-float", "float", "'abc'", "float", "-1"},
        {"blob-as-float", "float", "x'00'", "float", "-1"},
        {"int-as-string", "string", "5", "string", "def"},
        {"blob-as-string", "string", "x'41'", "string", "def"},
        {"whole-float", "float", "7", "float", "7"},
    };
    {
        Sqlite other(file());
        for (const auto& c : cases)
            other.exec(std::string("INSERT INTO saved_values VALUES ('") + c.key + "', '" + c.type +
                       "', " + c.value + ")");
    }
    auto store = SavedValues::open(dir_);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_TRUE(store->hasKey(c.key));
        std::string read = c.read;
        if (read == "int") {
            EXPECT_EQ(std::to_string(store->getInt(c.key, -1)), c.expected);
        }
        if (read == "float") {
            EXPECT_EQ(store->getFloat(c.key, -1), std::stof(c.expected));
        }
        if (read == "string") {
            EXPECT_EQ(store->getString(c.key, "def"), c.expected);
        }
    }
    // Flushing another key must leave the unreadable row as it was. It keeps its text 7 in the
    // file although the getter refuses it.
    store->setInt("other", 1);
    store->flush();
    Sqlite other(file());
    EXPECT_EQ(other.text("SELECT value FROM saved_values WHERE key = 'text-as-int'"), "7");
}

// SQLite turns a NaN into NULL, which the NOT NULL value column refuses, so a NaN written
// unaltered would make the whole flush fail. In memory it stays NaN; once reopened, the getter
// gives the default of 4.
TEST_F(SavedValuesFile, ANaNIsSavedWithoutFailingTheFlushAndReadsBackAsTheDefault) {
    {
        auto store = SavedValues::open(dir_);
        store->setFloat("speed", std::nanf(""));
        EXPECT_TRUE(std::isnan(store->getFloat("speed")));
        store->flush();
    }
    EXPECT_EQ(SavedValues::open(dir_)->getFloat("speed", 4), 4);
}

TEST_F(SavedValuesFile, OpeningCreatesTheFolderAndTheExactTable) {
    // Two levels that do not exist yet, so opening has to create the parent folder too.
    fs::path nested = dir_ / "a" / "b";
    auto store = SavedValues::open(nested);
    EXPECT_EQ(store->file(), nested / "saved-values.sqlite3");
    store->setInt("x", 1);
    store->flush();

    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(nested)) names.insert(entry.path().filename());
    // No journal or temp left; the lock stays (empty) for the next game.
    EXPECT_EQ(names, (std::set<std::string>{"saved-values.sqlite3", "saved-values.lock"}));
    Sqlite other(store->file());
    // SQLite keeps the text of each CREATE statement, so this compares the exact wording, and a
    // second table would show up in the joined result.
    EXPECT_EQ(other.text("SELECT group_concat(sql, ';') FROM sqlite_master WHERE type = 'table'"),
              "CREATE TABLE saved_values(key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL CHECK "
              "(type IN ('int','float','string')), value NOT NULL)");
    // A write-ahead journal mode would be remembered in the file and seen by this connection as
    // well. The change counter test counts on the rollback journal.
    EXPECT_EQ(other.text("PRAGMA journal_mode"), "delete");
}

TEST_F(SavedValuesFile, AFolderThatCannotBeMadeThrowsNamingTheFile) {
    // A plain file cannot have a folder inside it, so creating the path fails whatever rights the
    // user has.
    writeBytes(dir_ / "blocker", "a file where the folder should be");
    try {
        SavedValues::open(dir_ / "blocker" / "saves");
        FAIL() << "no error";
    } catch (const SavedValuesError& e) {
        EXPECT_NE(std::string(e.what()).find((dir_ / "blocker" / "saves").string()), std::string::npos)
            << e.what();
    }
}

// Adds the check shared by the tests of unusable files. It expects something at the store's path
// already, and nothing else in the folder but the lock.
class SavedValuesBadFile : public SavedValuesFile {
protected:
    // Opening must throw, name the file, and leave its bytes and its folder exactly as they were.
    void expectRefused(const std::string& cause) {
        std::string before = readBytes(file());
        try {
            SavedValues::open(dir_);
            ADD_FAILURE() << "opened without an error";
        } catch (const SavedValuesError& e) {
            std::string message = e.what();
            // The message has to begin with the path, contain the cause and fit on one line, so
            // that it can be shown or logged as it is.
            EXPECT_EQ(message.rfind(file().string() + ": ", 0), 0u) << message;
            EXPECT_NE(message.find(cause), std::string::npos) << message;
            EXPECT_EQ(message.find('\n'), std::string::npos) << message;
        }
        EXPECT_TRUE(readBytes(file()) == before) << "the file changed";
        std::set<std::string> names;
        // The lock file is left out because an attempt to open may create it. A journal or a
        // temporary copy would still be caught.
        for (const auto& entry : fs::directory_iterator(dir_))
            if (entry.path().filename() != "saved-values.lock") names.insert(entry.path().filename());
        EXPECT_EQ(names, std::set<std::string>{"saved-values.sqlite3"}) << "nothing made beside the lock";
    }

    // A real store with enough rows to span several pages.
    std::string realStore() {
        // 400 values of 40 characters are 16000 bytes before keys and row overhead, which takes
        // the file past four pages of 4096 bytes.
        saveWith([](SavedValues& s) {
            for (int i = 0; i < 400; ++i) s.setString(numbered("key", i), std::string(40, 'v'));
        });
        return readBytes(file());
    }
};

TEST_F(SavedValuesBadFile, RandomBytesAreRefused) {
    // The fixed seed gives the same bytes in every run, so a failure can be repeated.
    std::mt19937 random(7);
    std::string bytes(8192, '\0');
    for (char& c : bytes) c = static_cast<char>(random());
    writeBytes(file(), bytes);
    expectRefused("not a database");
}

TEST_F(SavedValuesBadFile, ATruncatedStoreIsRefused) {
    std::string whole = realStore();
    // Makes sure that the cuts below differ and that each one really loses pages.
    ASSERT_GT(whole.size(), 4 * 4096u);
    // The cuts fall inside the 100-byte header, after the first page, in the middle, and just
    // before the last page. In all but the first the header is whole, so looking at the header's
    // opening bytes would not be enough to refuse them.
    for (size_t size : {size_t{50}, size_t{4096}, whole.size() / 2, whole.size() - 4096}) {
        SCOPED_TRACE(size);
        writeBytes(file(), whole.substr(0, size));
        expectRefused("not a saved-values store");
    }
}

TEST_F(SavedValuesBadFile, ADamagedPageInsideAStoreIsRefused) {
    std::string bytes = realStore();
    // Overwrites 192 bytes in the third page, from offset 8200 to 8391. The header and the length
    // of the file stay right, so only a look inside the pages can find the damage.
    for (size_t i = 2 * 4096 + 8; i < 2 * 4096 + 200; ++i) bytes[i] = static_cast<char>(0xA5);
    writeBytes(file(), bytes);
    expectRefused("damaged");
}

// To SQLite a file of no bytes is a valid empty database, so it has to be refused for its missing
// table. Taking it for a new store would hide that the saved values are gone.
TEST_F(SavedValuesBadFile, AnEmptyFileIsRefused) {
    writeBytes(file(), "");
    expectRefused("no saved_values table");
}

TEST_F(SavedValuesBadFile, ADatabaseWithoutTheExactTableIsRefused) {
    struct Case {
        const char* schema;
        const char* cause;
    };
    // Each row misses in one way: another table, no type column, no primary key, a declared type
    // on value, a column too many, and a view that has the right column names.
    const Case cases[] = {
        {"CREATE TABLE scores(key TEXT, value)", "no saved_values table"},
        {"CREATE TABLE saved_values(key TEXT PRIMARY KEY NOT NULL, value NOT NULL)", "columns"},
        {"CREATE TABLE saved_values(key TEXT NOT NULL, type TEXT NOT NULL, value NOT NULL)", "columns"},
        {"CREATE TABLE saved_values(key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value ANY NOT NULL)",
         "columns"},
        {"CREATE TABLE saved_values(key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value NOT NULL, "
         "extra)",
         "columns"},
        {"CREATE TABLE t(a); CREATE VIEW saved_values AS SELECT a AS key, a AS type, a AS value FROM t",
         "not a table"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.schema);
        // The file from the previous row must go first, or the new table would be added to the old
        // database.
        fs::remove(file());
        {
            Sqlite other(file());
            // The last schema holds two statements, and one call runs both. The connection closes
            // at the end of this block, before the bytes are compared.
            other.exec(c.schema);
        }
        expectRefused(c.cause);
    }
}

// Checked without the shared helper, which compares the bytes of a file and would have none to
// read from a folder.
TEST_F(SavedValuesBadFile, AFolderInPlaceOfTheFileIsRefusedAndKept) {
    fs::create_directory(file());
    EXPECT_THROW(SavedValues::open(dir_), SavedValuesError);
    EXPECT_TRUE(fs::is_directory(file()));
}

TEST_F(SavedValuesBadFile, AStoreLockedByAnotherProgramIsRefusedAfterAShortWait) {
    saveWith([](SavedValues& s) { s.setInt("a", 1); });
    Sqlite other(file());
    // With a rollback journal an exclusive lock keeps readers out too, so opening fails already
    // when it tries to read the store.
    other.exec("BEGIN EXCLUSIVE");
    expectRefused("locked");
    other.exec("ROLLBACK");
    EXPECT_EQ(SavedValues::open(dir_)->getInt("a"), 1);
}

TEST_F(SavedValuesFile, AFlushWritesOnlyTheChangedKeysInOneTransaction) {
    saveWith([](SavedValues& s) {
        s.setInt("a", 1);
        s.setInt("b", 2);
        s.setInt("c", 3);
    });
    auto store = SavedValues::open(dir_);
    Sqlite other(file());
    // Works as a marker: if the flush wrote the whole store back, b would return to 2.
    other.exec("UPDATE saved_values SET value = 99 WHERE key = 'b'");  // unseen by the store
    // Taken after the outside update, which raised the counter itself.
    uint32_t before = changeCounter();

    store->setInt("a", 10);
    store->setInt("c", 3);  // unchanged value: not a change
    store->setFloat("d", 4.5f);
    store->setString("e", "five");
    store->flush();

    // Three keys changed, a, d and e, but the counter goes up by one. A transaction for each key
    // would have raised it by three.
    EXPECT_EQ(changeCounter(), before + 1);
    EXPECT_EQ(other.text("SELECT group_concat(key || '=' || value, ' ') FROM "
                         "(SELECT * FROM saved_values ORDER BY key)"),
              "a=10 b=99 c=3 d=4.5 e=five");
}

TEST_F(SavedValuesFile, AFlushWithNothingChangedLeavesTheFileAlone) {
    saveWith([](SavedValues& s) { s.setInt("a", 1); });
    auto store = SavedValues::open(dir_);
    // Any write transaction would raise the counter in the header, so equal bytes show that none
    // took place.
    std::string before = readBytes(file());
    store->setInt("a", 1);
    store->flush();
    EXPECT_TRUE(readBytes(file()) == before);
}

TEST_F(SavedValuesFile, AFailedFlushKeepsTheChangesForALaterFlush) {
    auto store = SavedValues::open(dir_);
    store->setInt("gold", 5);
    {
        Sqlite reader(file());
        // BEGIN alone takes no lock. The SELECT takes the read lock, and the open transaction
        // keeps it until the ROLLBACK, so the store cannot commit in between.
        reader.exec("BEGIN");
        reader.text("SELECT count(*) FROM saved_values");  // holds a read lock past the busy wait
        try {
            store->flush();
            FAIL() << "flushed under a lock";
        } catch (const SavedValuesError& e) {
            EXPECT_EQ(std::string(e.what()).rfind(file().string() + ": ", 0), 0u) << e.what();
        }
        reader.exec("ROLLBACK");
    }
    EXPECT_EQ(store->getInt("gold"), 5);
    // Nothing is set again, so the change must still be marked as unsaved after the failure. The
    // check that follows opens the folder a second time in the same process, which is allowed.
    store->flush();
    EXPECT_EQ(SavedValues::open(dir_)->getInt("gold"), 5);
}

using bl::test::FileSizeCap;

TEST_F(SavedValuesFile, AFlushThatRunsOutOfSpaceLeavesTheFileAsItWasAndALaterFlushSaves) {
    saveWith([](SavedValues& s) { s.setInt("gold", 1); });
    auto store = SavedValues::open(dir_);
    store->setInt("gold", 2);
    // About 100000 bytes of text against a cap that leaves room for one more page of 4096, so the
    // flush runs out of space whatever order it writes in.
    for (int i = 0; i < 50; ++i) store->setString(numbered("log", i), std::string(2000, 'x'));
    {
        // The cap ends with this block, so the check and the second flush below run without it.
        FileSizeCap cap(fs::file_size(file()) + 4096);
        try {
            store->flush();
            ADD_FAILURE() << "flushed past the cap";
        } catch (const SavedValuesError& e) {
            EXPECT_EQ(std::string(e.what()).rfind(file().string() + ": ", 0), 0u) << e.what();
        }
    }
    {
        Sqlite other(file());
        // A separate connection finds the old value and none of the log keys: the failed flush
        // left no part of itself behind.
        EXPECT_EQ(other.text("SELECT group_concat(key || '=' || value) FROM saved_values"), "gold=1");
    }
    store->flush();
    store.reset();
    auto reopened = SavedValues::open(dir_);
    EXPECT_EQ(reopened->getInt("gold"), 2);
    // The last of the 50 keys, at its full length, shows that the retry saved the large values as
    // well as gold.
    EXPECT_EQ(reopened->getString("log49").size(), 2000u);
}

TEST_F(SavedValuesFile, AFlushAfterTheFileWasRemovedFailsThenTheRetryRewritesEverything) {
    saveWith([](SavedValues& s) { s.setInt("kept", 7); });
    auto store = SavedValues::open(dir_);
    // The store still has the file open, and on POSIX systems writes to it would go on working
    // without leaving anything in the folder. The flush has to notice this and fail.
    fs::remove(file());
    store->setInt("gold", 5);
    try {
        store->flush();
        FAIL() << "flushed into a removed file";
    } catch (const SavedValuesError& e) {
        EXPECT_EQ(std::string(e.what()).rfind(file().string() + ": ", 0), 0u) << e.what();
    }
    // This flush makes a new file from everything in memory. The key "kept" was not changed since
    // opening, so writing only the changes would lose it.
    store->flush();
    store.reset();
    auto reopened = SavedValues::open(dir_);
    EXPECT_EQ(reopened->getInt("kept"), 7);
    EXPECT_EQ(reopened->getInt("gold"), 5);
}

TEST_F(SavedValuesFile, AFolderHeldByAnotherProcessIsRefusedNamingItAndFreeOnceItEnds) {
    saveWith([](SavedValues& s) { s.setInt("gold", 7); });
    // Two pipes fix the order: the child reports on `ready` that it holds the folder, and the
    // parent tells it on `done` that it may end.
    int ready[2], done[2];
    ASSERT_EQ(pipe(ready), 0);
    ASSERT_EQ(pipe(done), 0);
    pid_t holder = fork();
    ASSERT_GE(holder, 0);
    if (holder == 0) {
        // Opened after the fork, so the folder is held by the child's process and the parent meets
        // it as a stranger.
        auto store = SavedValues::open(dir_);
        char c = 1;
        // The read blocks until the parent has made its attempt, which keeps the store open in the
        // meantime.
        if (write(ready[1], &c, 1) != 1 || read(done[0], &c, 1) != 1) _exit(2);
        _exit(0);  // ends without closing, as a killed game would
    }
    char c = 0;
    // Without this wait the parent could open the folder before the child does, and the refusal
    // would not come.
    ASSERT_EQ(read(ready[0], &c, 1), 1);
    try {
        SavedValues::open(dir_);
        ADD_FAILURE() << "opened a folder another game holds";
    } catch (const SavedValuesError& e) {
        // The whole message is compared, including the process number, which lets the player find
        // the game that holds the folder.
        EXPECT_EQ(std::string(e.what()), file().string() + ": in use by another running game (process " +
                                             std::to_string(holder) +
                                             "): close it first, or give this one another save folder");
    }
    ASSERT_EQ(write(done[1], &c, 1), 1);
    int status = 0;
    // The folder becomes free when the child has ended, so this has to come before the next open.
    waitpid(holder, &status, 0);
    EXPECT_EQ(SavedValues::open(dir_)->getInt("gold"), 7) << "nothing of the store changed, and it is free again";
    for (int fd : {ready[0], ready[1], done[0], done[1]}) close(fd);
}
