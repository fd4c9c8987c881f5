#pragma once
// A headless session of the game driven by an input script, and the saved-values file it reads and
// leaves: what the end-to-end tests of play share.

#include <sqlite3.h>

#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "RunGame.h"

namespace e2e {

namespace detail {

struct Store {
    sqlite3* db = nullptr;
    Store(const std::filesystem::path& dir, int flags) {
        if (sqlite3_open_v2((dir / "saved-values.sqlite3").c_str(), &db, flags, nullptr) != SQLITE_OK) close();
    }
    ~Store() { close(); }
    void close() {
        sqlite3_close(db);
        db = nullptr;
    }
};

}  // namespace detail

// Writes integer saved values into the store in `dir`, as an earlier session would have left them.
inline void seedStore(const std::filesystem::path& dir, const std::map<std::string, int>& values) {
    std::filesystem::create_directories(dir);
    detail::Store store(dir, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    sqlite3_exec(store.db,
                 "CREATE TABLE IF NOT EXISTS saved_values(key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL "
                 "CHECK (type IN ('int','float','string')), value NOT NULL)",
                 nullptr, nullptr, nullptr);
    for (const auto& [key, value] : values) {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(store.db, "INSERT OR REPLACE INTO saved_values VALUES(?, 'int', ?)", -1, &st, nullptr);
        sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int(st, 2, value);
        sqlite3_step(st);
        sqlite3_finalize(st);
    }
}

// Every key of the store in `dir` with its value as text; empty when there is no store.
inline std::map<std::string, std::string> storedValues(const std::filesystem::path& dir) {
    std::map<std::string, std::string> out;
    if (!std::filesystem::exists(dir / "saved-values.sqlite3")) return out;
    detail::Store store(dir, SQLITE_OPEN_READONLY);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(store.db, "SELECT key, value FROM saved_values", -1, &st, nullptr);
    while (sqlite3_step(st) == SQLITE_ROW)
        out[reinterpret_cast<const char*>(sqlite3_column_text(st, 0))] = reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
    sqlite3_finalize(st);
    return out;
}

// One integer of the store in `dir`, or -1 when it has none.
inline int storedInt(const std::filesystem::path& dir, const std::string& key) {
    auto values = storedValues(dir);
    auto it = values.find(key);
    return it == values.end() ? -1 : std::stoi(it->second);
}

// The number of log lines that hold `text`.
inline int linesWith(const std::string& log, const std::string& text) {
    std::istringstream in(log);
    int n = 0;
    for (std::string line; std::getline(in, line);) n += line.find(text) != std::string::npos;
    return n;
}

struct Session {
    std::string scene = "game";
    std::filesystem::path save;  // the saved-values folder
    std::string script;          // input-script lines; none when empty
    std::string args;            // how long, and any other options: "--seconds 8", "--frames 5"
    std::string probes;          // the --probe list; none when empty
};

struct Played {
    RunResult result;
    nlohmann::json report = nlohmann::json::object();  // stays empty when the run failed
    std::string log;
};

// Plays `session` headless with the shipped content; its script, log and error output are files
// of `s` named after `name`, so that sessions of one test can run side by side.
inline Played play(const Scratch& s, const std::string& name, const Session& session) {
    std::string cmd = std::string("--headless --assets ") + BIRDLANDS_SOURCE_ASSETS + " --scene " + session.scene +
                      " --report - --save-dir " + session.save.string() + " --log " + (s / (name + ".log")).string() +
                      " " + session.args;
    if (!session.script.empty()) {
        s.write(name + ".input", session.script);
        cmd += " --input " + (s / (name + ".input")).string();
    }
    if (!session.probes.empty()) cmd += " --probe " + session.probes;
    Played p;
    p.result = runGame(cmd, s, "", name + ".err");
    if (p.result.exitCode == 0) p.report = nlohmann::json::parse(p.result.out, nullptr, false);
    p.log = slurp(s / (name + ".log"));
    return p;
}

}  // namespace e2e
