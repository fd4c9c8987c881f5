#include "platform/storage/SavedValues.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string_view>
#include <vector>

#include "platform/storage/SavedValuesError.h"

namespace bl {

namespace fs = std::filesystem;

namespace {

constexpr const char* kFileName = "saved-values.sqlite3";
constexpr const char* kLockName = "saved-values.lock";
// Long enough to ride out another tool's short write, short enough not to stall a start.
constexpr int kBusyTimeoutMs = 250;
constexpr int kBusyStepMs = 5;
// value has no declared type, so SQLite keeps integers, reals and text as they were bound.
// checkShape expects exactly these columns and bind and decode use these three type names, so a
// change here needs the same change there.
constexpr const char* kCreateTable =
    "CREATE TABLE saved_values(key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL "
    "CHECK (type IN ('int','float','string')), value NOT NULL)";

// Releases the statement on every way out of a scope, including a throw from fail.
struct Finalize {
    void operator()(sqlite3_stmt* stmt) const { sqlite3_finalize(stmt); }
};
using Stmt = std::unique_ptr<sqlite3_stmt, Finalize>;

std::string lower(std::string_view s) {
    std::string out(s);
    // The cast is needed because tolower is undefined for negative char values.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string upper(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

// Gives SQLite's message plus the system's reason if there is one. A null handle means that
// opening could not even allocate the connection.
std::string describe(sqlite3* db) {
    if (!db) return "out of memory";
    std::string text = sqlite3_errmsg(db);
    int err = sqlite3_system_errno(db);
    if (err != 0) text += ": " + std::string(std::strerror(err));
    return text;
}

// Turns the connection's last error into the one-line cause a player or a tool can act on.
[[noreturn]] void fail(const fs::path& file, sqlite3* db, const std::string& doing) {
    // Tested on the full extended code, because the mask below would reduce it to a plain
    // read-only error. fail must run before another call on the connection replaces its last
    // error.
    if (db && sqlite3_extended_errcode(db) == SQLITE_READONLY_DBMOVED)
        throw SavedValuesError(file, doing + " (the file was removed or replaced while open)");
    // The low byte is the primary code, so variants share a case: SQLITE_BUSY_SNAPSHOT, 517,
    // becomes 5, which is SQLITE_BUSY.
    int code = db ? sqlite3_extended_errcode(db) & 0xff : SQLITE_NOMEM;
    switch (code) {
        case SQLITE_NOTADB:
            throw SavedValuesError(file, "not a saved-values store (file is not a database)");
        case SQLITE_CORRUPT:
            throw SavedValuesError(file, "not a saved-values store (damaged: " + describe(db) + ")");
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            throw SavedValuesError(file, doing + ": locked by another program (" + describe(db) + ")");
        default: throw SavedValuesError(file, doing + " (" + describe(db) + ")");
    }
}

// Rows that the statement returns are dropped; use queryText where the answer matters.
void exec(sqlite3* db, const fs::path& file, const char* sql, const std::string& doing) {
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK) fail(file, db, doing);
}

Stmt prepare(sqlite3* db, const fs::path& file, const char* sql, const std::string& doing) {
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
    // Owned before the result is checked, so no path leaks it; after an error raw is null, which
    // the owner accepts.
    Stmt stmt(raw);
    if (rc != SQLITE_OK) fail(file, db, doing);
    return stmt;
}

// Steps once; false at the end of the rows.
bool step(sqlite3* db, const fs::path& file, sqlite3_stmt* stmt, const std::string& doing) {
    int rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    // fail does not return, so no value is needed after it.
    fail(file, db, doing);
}

std::string columnText(sqlite3_stmt* stmt, int column) {
    auto text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
    // The byte count is asked for after the text, so it is the length of the text form, and zero
    // bytes inside a string survive. NULL becomes an empty string.
    return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(stmt, column))) : "";
}

// Gives the first column of the first row, or an empty string when there is no row; checkShape
// reads that as a missing table.
std::string queryText(sqlite3* db, const fs::path& file, const char* sql, const std::string& doing) {
    Stmt stmt = prepare(db, file, sql, doing);
    return step(db, file, stmt.get(), doing) ? columnText(stmt.get(), 0) : "";
}

// Syncing the folder makes the new file name itself survive a power loss. This is best effort:
// failures are ignored, since the store is already usable.
void syncFolder(const fs::path& dir) {
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

struct Close {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};

// Writes the table into temp but names the final file in errors, as that is the one a user knows.
// The connection closes on return, before createStore links the file.
void buildEmptyStore(const fs::path& temp, const fs::path& file) {
    const std::string doing = "cannot create the store";
    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(temp.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // SQLite can hand back a handle even when opening fails; it holds the error text and still has
    // to be closed.
    std::unique_ptr<sqlite3, Close> db(raw);
    if (rc != SQLITE_OK) fail(file, raw, doing);
    // With a rollback journal the finished store is a single file, so linking that one name
    // carries all of it.
    exec(raw, file, "PRAGMA journal_mode=DELETE", doing);
    exec(raw, file, "PRAGMA synchronous=FULL", doing);
    exec(raw, file, kCreateTable, doing);
}

// Builds the empty store beside its final name and links it into place, so the final name
// never shows a half-made file and an existing file is never replaced.
void createStore(const fs::path& file) {
    fs::path temp = file;
    temp += ".new-" + std::to_string(::getpid());
    std::error_code ignored;
    fs::remove(temp, ignored);
    try {
        buildEmptyStore(temp, file);
    } catch (const SavedValuesError&) {
        fs::remove(temp, ignored);
        throw;
    }
    int linked = ::link(temp.c_str(), file.c_str());
    int err = linked == 0 ? 0 : errno;
    // A file system without hard links (the browser's): moved into place unless a store came
    // meanwhile.
    if (linked != 0 && (err == EMLINK || err == EPERM || err == ENOSYS || err == EOPNOTSUPP) &&
        !fs::exists(fs::symlink_status(file, ignored))) {
        linked = ::rename(temp.c_str(), file.c_str());
        err = linked == 0 ? 0 : errno;
    }
    fs::remove(temp, ignored);
    // EEXIST: another process made the store meanwhile; it is opened as found.
    if (linked != 0 && err != EEXIST)
        throw SavedValuesError(file, "cannot create the store (" + std::string(std::strerror(err)) + ")");
    syncFolder(file.parent_path());
}

// The check reports over several lines with a banner; the error message must stay one line.
std::string oneLine(std::string text) {
    const std::string banner = "*** in database main ***";
    // A banner, a newline and "Tree 2" become a newline and "Tree 2", then a space in place of the
    // newline, and finally just "Tree 2".
    if (auto at = text.find(banner); at != std::string::npos) text.erase(at, banner.size());
    for (char& c : text)
        if (c == '\n') c = ' ';
    auto first = text.find_first_not_of(' ');
    return first == std::string::npos ? "" : text.substr(first);
}

void checkIntact(sqlite3* db, const fs::path& file) {
    // The argument stops the check at the first problem, which is enough for the message. An
    // intact file answers with the single row "ok".
    std::string result = queryText(db, file, "PRAGMA quick_check(1)", "cannot read the store");
    if (result != "ok")
        throw SavedValuesError(file, "not a saved-values store (damaged: " + oneLine(result) + ")");
}

// The defaulted comparison covers all four fields, so comparing two vectors of these also checks
// column count and order.
struct Column {
    std::string name, type;
    bool notNull, primaryKey;
    bool operator==(const Column&) const = default;
};

// Words the columns for the error text; the expected set reads "key TEXT PRIMARY KEY NOT NULL,
// type TEXT NOT NULL, value NOT NULL".
std::string listColumns(const std::vector<Column>& columns) {
    std::string out;
    for (const auto& c : columns) {
        if (!out.empty()) out += ", ";
        out += c.name;
        if (!c.type.empty()) out += " " + c.type;
        if (c.primaryKey) out += " PRIMARY KEY";
        if (c.notNull) out += " NOT NULL";
    }
    return out;
}

// Another tool may have made the file; only the exact columns keep values as the game wrote them
// (a declared type on value, for one, would convert text that looks like a number).
void checkShape(sqlite3* db, const fs::path& file) {
    const std::string doing = "cannot read the store";
    std::string kind =
        queryText(db, file, "SELECT type FROM sqlite_master WHERE name = 'saved_values'", doing);
    if (kind.empty()) throw SavedValuesError(file, "not a saved-values store (no saved_values table)");
    // A view or an index can carry the name too, and rows could not be stored in it as in a table.
    if (kind != "table")
        throw SavedValuesError(file, "not a saved-values store (saved_values is a " + kind + ", not a table)");
    // table_info returns name, type, not-null flag and key position in columns 1, 2, 3 and 5. Case
    // is folded because SQLite ignores it in names and types. The CHECK is not compared, so decode
    // still has to cope with unknown type names.
    Stmt info = prepare(db, file, "PRAGMA table_info(saved_values)", doing);
    std::vector<Column> found;
    while (step(db, file, info.get(), doing))
        found.push_back({lower(columnText(info.get(), 1)), upper(columnText(info.get(), 2)),
                         sqlite3_column_int(info.get(), 3) != 0, sqlite3_column_int(info.get(), 5) != 0});
    const std::vector<Column> expected = {
        {"key", "TEXT", true, true}, {"type", "TEXT", true, false}, {"value", "", true, false}};
    if (found != expected)
        throw SavedValuesError(file, "not a saved-values store (saved_values has columns (" +
                                         listColumns(found) + "), expected (" +
                                         listColumns(expected) + "))");
}

// At three parameters a row this binds at most 300, well under SQLite's default limit.
constexpr size_t kRowsPerStatement = 100;

// A row replaced whole: the key's type may change with its value.
std::string replaceRows(size_t count) {
    // The first group is in the text, so count must be at least 1; a count of 3 gives three groups
    // and nine parameters.
    std::string sql = "INSERT OR REPLACE INTO saved_values(key, type, value) VALUES (?, ?, ?)";
    for (size_t i = 1; i < count; ++i) sql += ", (?, ?, ?)";
    return sql;
}

bool sameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

}  // namespace

void SavedValues::CloseDb::operator()(sqlite3* db) const { sqlite3_close_v2(db); }

SavedValues::FolderLock& SavedValues::FolderLock::operator=(FolderLock&& o) noexcept {
    if (this != &o) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = std::exchange(o.fd_, -1);
    }
    return *this;
}

SavedValues::FolderLock::~FolderLock() {
    if (fd_ >= 0) ::close(fd_);
}

// Two games on one folder would each save over the other's progress: the second is refused.
// The lock is the kernel's record lock, held by the process, so a game that dies, even by
// SIGKILL, leaves none behind (a second store of the same process shares it: one game opens one
// store). Where the file system has no locks at all, the store opens unlocked.
SavedValues::FolderLock SavedValues::lockFolder(const fs::path& dir, const fs::path& file) {
    fs::path path = dir / kLockName;
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0)
        throw SavedValuesError(file, "cannot lock the save folder (" + path.string() + ": " +
                                         std::strerror(errno) + ")");
    FolderLock lock(fd);
    struct flock whole {};
    whole.l_type = F_WRLCK;
    whole.l_whence = SEEK_SET;
    if (::fcntl(fd, F_SETLK, &whole) != 0) {
        int err = errno;
        if (err != EAGAIN && err != EACCES) return lock;
        struct flock holder {};
        holder.l_type = F_WRLCK;
        holder.l_whence = SEEK_SET;
        std::string who;
        if (::fcntl(fd, F_GETLK, &holder) == 0 && holder.l_type != F_UNLCK && holder.l_pid > 0)
            who = " (process " + std::to_string(holder.l_pid) + ")";
        throw SavedValuesError(file, "in use by another running game" + who +
                                         ": close it first, or give this one another save folder");
    }
    return lock;
}

SavedValues::SavedValues(Private, fs::path file) : file_(std::move(file)) {}

SavedValues::~SavedValues() = default;

std::unique_ptr<SavedValues> SavedValues::open(const fs::path& dir) {
    fs::path file = dir / kFileName;
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) throw SavedValuesError(file, "cannot create the save folder (" + ec.message() + ")");
    auto store = std::make_unique<SavedValues>(Private{}, file);
    store->lock_ = lockFolder(dir, file);
    store->attach(true);
    return store;
}

std::unique_ptr<SavedValues> SavedValues::inMemory() {
    // The empty path is the mark that makes flush skip all file work.
    return std::make_unique<SavedValues>(Private{}, fs::path{});
}

void SavedValues::attach(bool loadRows) {
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(file_, ec))) {
        // The folder too may have gone while the game ran.
        fs::create_directories(file_.parent_path(), ec);
        createStore(file_);
    }
    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(file_.c_str(), &raw, SQLITE_OPEN_READWRITE, nullptr);
    Db db(raw);
    if (rc != SQLITE_OK) throw SavedValuesError(file_, "cannot open the store (" + describe(raw) + ")");
    sqlite3_extended_result_codes(raw, 1);
    sqlite3_busy_handler(raw, &SavedValues::onBusy, this);
    if (sqlite3_db_readonly(raw, "main") == 1)
        throw SavedValuesError(file_, "cannot open the store (the file is read-only)");
    // One read transaction: the checks and the rows see the same file.
    exec(raw, file_, "BEGIN", "cannot read the store");
    checkIntact(raw, file_);
    checkShape(raw, file_);
    if (loadRows) load(raw);
    exec(raw, file_, "COMMIT", "cannot read the store");
    // A rollback journal with full syncs: a flush that returned survives power loss, and no WAL
    // side files stay behind for a tool reading the file while the game is not running.
    exec(raw, file_, "PRAGMA synchronous=FULL", "cannot open the store");
    std::string mode = queryText(raw, file_, "PRAGMA journal_mode=DELETE", "cannot open the store");
    if (mode != "delete")
        throw SavedValuesError(file_, "cannot open the store (journal mode stays '" + mode + "')");
    db_ = std::move(db);
}

// Rows that cannot be decoded are kept as Unreadable, so their keys stay known to hasKey.
void SavedValues::load(sqlite3* db) {
    const std::string doing = "cannot read the store";
    Stmt rows = prepare(db, file_, "SELECT key, type, value FROM saved_values", doing);
    while (step(db, file_, rows.get(), doing))
        values_[columnText(rows.get(), 0)] = decode(columnText(rows.get(), 1), rows.get(), 2);
}

SavedValues::Value SavedValues::decode(const std::string& type, sqlite3_stmt* row, int column) {
    // The declared type and the stored class must agree, or the value falls through to Unreadable.
    int stored = sqlite3_column_type(row, column);
    if (type == "int" && stored == SQLITE_INTEGER) {
        // Read as 64 bits and range checked: 5000000000 does not fit an int and becomes Unreadable
        // instead of being cut short.
        sqlite3_int64 v = sqlite3_column_int64(row, column);
        if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max())
            return static_cast<int>(v);
    }
    // A tool seeding the file may well write 3 for 3.0.
    if (type == "float" && (stored == SQLITE_FLOAT || stored == SQLITE_INTEGER))
        return static_cast<float>(sqlite3_column_double(row, column));
    if (type == "string" && stored == SQLITE_TEXT) return columnText(row, column);
    return Unreadable{};
}

// Fills two neighbouring parameters, the type name and the value. SQLITE_STATIC means that SQLite
// keeps the pointer without copying, so v must stay unchanged until the statement has run. An
// Unreadable value binds nothing.
void SavedValues::bind(sqlite3_stmt* stmt, int typeColumn, const Value& v) {
    if (auto i = std::get_if<int>(&v)) {
        sqlite3_bind_text(stmt, typeColumn, "int", -1, SQLITE_STATIC);
        sqlite3_bind_int(stmt, typeColumn + 1, *i);
    } else if (auto f = std::get_if<float>(&v)) {
        sqlite3_bind_text(stmt, typeColumn, "float", -1, SQLITE_STATIC);
        // SQLite binds a NaN as NULL, which the table refuses.
        if (std::isnan(*f)) sqlite3_bind_text(stmt, typeColumn + 1, "NaN", -1, SQLITE_STATIC);
        else sqlite3_bind_double(stmt, typeColumn + 1, static_cast<double>(*f));
    } else if (auto s = std::get_if<std::string>(&v)) {
        sqlite3_bind_text(stmt, typeColumn, "string", -1, SQLITE_STATIC);
        sqlite3_bind_text(stmt, typeColumn + 1, s->data(), static_cast<int>(s->size()), SQLITE_STATIC);
    }
}

// Null both for a missing key and for a value of another type, so the getters fall back to def in
// either case. The pointer leads into values_, and they copy from it at once.
template <class T>
const T* SavedValues::find(const std::string& key) const {
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : std::get_if<T>(&it->second);
}

// Also true for an Unreadable value, for which the getters still return their default.
bool SavedValues::hasKey(const std::string& key) const { return values_.count(key) != 0; }

int SavedValues::getInt(const std::string& key, int def) const {
    // Nothing is converted: a key holding the float 3.0 gives def here.
    const int* v = find<int>(key);
    return v ? *v : def;
}

float SavedValues::getFloat(const std::string& key, float def) const {
    const float* v = find<float>(key);
    return v ? *v : def;
}

std::string SavedValues::getString(const std::string& key, const std::string& def) const {
    const std::string* v = find<std::string>(key);
    return v ? *v : def;
}

void SavedValues::set(const std::string& key, Value v) {
    // v is copied in, not moved, because it is still needed for the comparison when the key
    // exists.
    auto [it, added] = values_.try_emplace(key, v);
    if (!added) {
        const float* a = std::get_if<float>(&it->second);
        const float* b = std::get_if<float>(&v);
        bool same = a && b ? sameBits(*a, *b) : it->second == v;
        // Storing an equal value leaves changed_ alone, so it causes no write. A value of a
        // different type is never equal and goes on to replace the old one.
        if (same) return;
        it->second = std::move(v);
    }
    changed_.insert(key);
}

void SavedValues::setInt(const std::string& key, int v) { set(key, v); }
void SavedValues::setFloat(const std::string& key, float v) { set(key, v); }
void SavedValues::setString(const std::string& key, const std::string& v) { set(key, v); }

void SavedValues::deleteAll() {
    values_.clear();
    // Needed because write looks up each changed key with at(), which would throw for a key that
    // is gone. Keys set after this count as new, even with their old values.
    changed_.clear();
    cleared_ = true;
}

void SavedValues::deleteAllExcept(const std::string& keptPrefix) {
    std::erase_if(values_, [&](const auto& entry) { return entry.first.rfind(keptPrefix, 0) != 0; });
    changed_.clear();
    // The table is emptied first, so the kept values are written again after it.
    for (const auto& [key, v] : values_)
        if (!std::holds_alternative<Unreadable>(v)) changed_.insert(key);
    cleared_ = true;
}

int SavedValues::onBusy(void* store, int tries) {
    auto* self = static_cast<SavedValues*>(store);
    if (!self->waitForLock_) return 0;
    if (tries == 0) ++self->lockWaits_;
    if (tries * kBusyStepMs >= kBusyTimeoutMs) return 0;
    sqlite3_sleep(kBusyStepMs);
    return 1;
}

void SavedValues::flush(LockWait wait) {
    if (file_.empty()) {
        changed_.clear();
        cleared_ = false;
        return;
    }
    if (changed_.empty() && !cleared_ && !fileLost_) return;
    waitForLock_ = wait == LockWait::Briefly;
    if (!db_) attach(false);
    write();
    changed_.clear();
    cleared_ = false;
    fileLost_ = false;
    if (flushListener_) flushListener_();
}

void SavedValues::write() {
    sqlite3* db = db_.get();
    const std::string doing = "cannot save values";
    // Pointers avoid copying the values; they hold because neither map is altered during the
    // write.
    std::vector<std::pair<const std::string*, const Value*>> rows;
    if (fileLost_) {
        // A rebuilt file has none of the old rows, so every readable value goes in, not just the
        // changed ones.
        for (const auto& [key, v] : values_)
            if (!std::holds_alternative<Unreadable>(v)) rows.emplace_back(&key, &v);
    } else {
        for (const auto& key : changed_) rows.emplace_back(&key, &values_.at(key));
    }
    try {
        // Takes the write lock at once, so waiting for another program happens here and not
        // halfway through the rows.
        exec(db, file_, "BEGIN IMMEDIATE", doing);
        // In the same transaction as the inserts, so a failed save leaves the old rows in place.
        if (cleared_ || fileLost_) exec(db, file_, "DELETE FROM saved_values", doing);
        // The table's CHECK builds a lookup for its IN list once per run of a statement, which
        // costs more than the row itself: many rows go into one statement.
        for (size_t first = 0; first < rows.size(); first += kRowsPerStatement) {
            // 250 rows go out as 100, 100 and 50.
            size_t count = std::min(kRowsPerStatement, rows.size() - first);
            Stmt put = prepare(db, file_, replaceRows(count).c_str(), doing);
            for (size_t i = 0; i < count; ++i) {
                const auto& [key, v] = rows[first + i];
                // Parameters count from 1: row 0 takes 1 to 3 and row 1 takes 4 to 6, in the order
                // key, type, value.
                int column = static_cast<int>(3 * i + 1);
                sqlite3_bind_text(put.get(), column, key->data(), static_cast<int>(key->size()),
                                  SQLITE_STATIC);
                bind(put.get(), column + 1, *v);
            }
            // One step runs the whole insert; it yields no rows, so the result is of no interest.
            step(db, file_, put.get(), doing);
        }
        exec(db, file_, "COMMIT", doing);
    } catch (const SavedValuesError&) {
        // Read before the rollback, which would replace the connection's last error.
        bool moved = sqlite3_extended_errcode(db) == SQLITE_READONLY_DBMOVED;
        // SQLite rolls back by itself on some errors, and a failed BEGIN opens nothing; autocommit
        // is then on and there is nothing to undo.
        if (!sqlite3_get_autocommit(db)) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        if (moved) {
            // The open handle still points to the old file, so it is dropped and the next flush
            // attaches to whatever is at the path.
            fileLost_ = true;
            db_.reset();
        }
        // Passed on so that flush keeps changed_ and cleared_ for another try.
        throw;
    }
}

}  // namespace bl
