#pragma once
// The player's saved values (progress, settings): named int, float or string values held in
// memory and written to <save-dir>/saved-values.sqlite3 only by an explicit flush.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace bl {

class SavedValues {
    struct Private {
        explicit Private() = default;
    };

public:
    // Opens <dir>/saved-values.sqlite3, creating the folder and the file with its table when
    // absent, and loads every value. Throws SavedValuesError when the file exists but cannot be
    // used as the store (not a database, damaged, another table shape, unreadable, read-only,
    // locked); such a file is left exactly as it was. The folder is held for this process
    // (<dir>/saved-values.lock) until the store closes: a store opened on it by another process
    // throws SavedValuesError naming the process that holds it.
    static std::unique_ptr<SavedValues> open(const std::filesystem::path& dir);
    // A store with no file behind it (flush does nothing); for tests and tools.
    static std::unique_ptr<SavedValues> inMemory();

    SavedValues(Private, std::filesystem::path file);
    SavedValues(const SavedValues&) = delete;
    SavedValues& operator=(const SavedValues&) = delete;
    // Does not flush: the engine flushes explicitly at a clean end, so a crash keeps the last flush.
    ~SavedValues();

    bool hasKey(const std::string& key) const;
    // A key stored with another type, or whose value in the file does not fit its type, reads as def.
    int getInt(const std::string& key, int def = 0) const;
    float getFloat(const std::string& key, float def = 0) const;
    std::string getString(const std::string& key, const std::string& def = "") const;
    // Writing a key with a new type replaces its type.
    void setInt(const std::string& key, int v);
    // SQLite cannot hold a NaN: it is saved as the text 'NaN' and reads back as the default.
    void setFloat(const std::string& key, float v);
    void setString(const std::string& key, const std::string& v);
    // Forgets every value in memory; the next flush empties the table.
    void deleteAll();
    // Forgets every value whose key does not start with `keptPrefix`; the next flush leaves
    // only those in the table.
    void deleteAllExcept(const std::string& keptPrefix);
    // How long a flush waits while another program holds the file's write lock: briefly (a
    // quarter of a second, enough for another tool's short write), or not at all (a retry during
    // play, which must not stall the frame).
    enum class LockWait { Briefly, No };
    // Writes every change since the last flush in one transaction. Throws SavedValuesError when
    // the file cannot take it (disk full, locked, removed) and keeps the changes for a retry.
    void flush(LockWait wait = LockWait::Briefly);
    // How many flushes (and opens) found the file locked by another program and waited for it.
    int lockWaits() const { return lockWaits_; }
    // Empty for a store in memory.
    const std::filesystem::path& file() const { return file_; }
    // Hears every flush that wrote the file; the browser copies the file to lasting storage then.
    void setFlushListener(std::function<void()> listener) { flushListener_ = std::move(listener); }

private:
    // A row whose value does not fit its type: the key exists but reads as the default.
    struct Unreadable {
        bool operator==(const Unreadable&) const = default;
    };
    using Value = std::variant<Unreadable, int, float, std::string>;
    struct CloseDb {
        void operator()(sqlite3* db) const;
    };
    using Db = std::unique_ptr<sqlite3, CloseDb>;
    // The held lock on the save folder; released when closed (also when the process dies).
    class FolderLock {
    public:
        FolderLock() = default;
        explicit FolderLock(int fd) : fd_(fd) {}
        FolderLock(FolderLock&& o) noexcept : fd_(std::exchange(o.fd_, -1)) {}
        FolderLock& operator=(FolderLock&& o) noexcept;
        ~FolderLock();

    private:
        int fd_ = -1;
    };
    static FolderLock lockFolder(const std::filesystem::path& dir, const std::filesystem::path& file);

    template <class T>
    const T* find(const std::string& key) const;
    void set(const std::string& key, Value v);
    // Connects to file_, checks it is a usable store and, when asked, loads its rows.
    void attach(bool loadRows);
    void load(sqlite3* db);
    void write();
    // SQLite's call while the file is locked: 1 to try again after a short sleep, 0 to give up.
    static int onBusy(void* store, int tries);
    static Value decode(const std::string& type, sqlite3_stmt* row, int column);
    static void bind(sqlite3_stmt* stmt, int typeColumn, const Value& v);

    std::filesystem::path file_;
    FolderLock lock_;
    Db db_;
    std::unordered_map<std::string, Value> values_;
    std::unordered_set<std::string> changed_;
    bool cleared_ = false;
    // The file was removed or replaced under the open connection: the next flush reconnects
    // and writes every value, not only the changes.
    bool fileLost_ = false;
    bool waitForLock_ = true;
    int lockWaits_ = 0;
    std::function<void()> flushListener_;
};

}  // namespace bl
