#pragma once
// A session of the game driven by an input script, headless or in a window under Xvfb, and the
// saved-values file it reads and leaves: what the end-to-end tests of play share.

#include <sqlite3.h>
#include <stb/stb_image.h>
#include <sys/stat.h>

#include <filesystem>
#include <map>
#include <memory>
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

// Writes saved values into the store in `dir`, as an earlier session would have left them.
inline void seedStore(const std::filesystem::path& dir, const std::map<std::string, int>& ints,
                      const std::map<std::string, std::string>& strings = {}) {
    std::filesystem::create_directories(dir);
    detail::Store store(dir, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    sqlite3_exec(store.db,
                 "CREATE TABLE IF NOT EXISTS saved_values(key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL "
                 "CHECK (type IN ('int','float','string')), value NOT NULL)",
                 nullptr, nullptr, nullptr);
    auto put = [&](const std::string& key, const char* type, auto bind) {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(store.db, "INSERT OR REPLACE INTO saved_values VALUES(?, ?, ?)", -1, &st, nullptr);
        sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 2, type, -1, SQLITE_STATIC);
        bind(st);
        sqlite3_step(st);
        sqlite3_finalize(st);
    };
    for (const auto& kv : ints) put(kv.first, "int", [&](sqlite3_stmt* st) { sqlite3_bind_int(st, 3, kv.second); });
    for (const auto& kv : strings)
        put(kv.first, "string", [&](sqlite3_stmt* st) { sqlite3_bind_text(st, 3, kv.second.c_str(), -1, SQLITE_TRANSIENT); });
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

// The number of log lines that end with `text`: "info Lose" is the whole text of a line.
inline int linesEndingWith(const std::string& log, const std::string& text) {
    std::istringstream in(log);
    int n = 0;
    for (std::string line; std::getline(in, line);) n += line.ends_with(text);
    return n;
}

// A screenshot's pixels, RGB; empty when there is no picture.
struct Picture {
    int width = 0, height = 0;
    std::unique_ptr<unsigned char, decltype(&stbi_image_free)> pixels{nullptr, stbi_image_free};

    const unsigned char* at(int x, int y) const { return pixels.get() + (size_t(y) * width + x) * 3; }
    // The pixels in the box (fractions of the picture) for which `test` holds.
    template <class Test> int count(double x0, double y0, double x1, double y1, Test test) const {
        int hits = 0;
        for (int y = int(y0 * height); y < int(y1 * height); ++y)
            for (int x = int(x0 * width); x < int(x1 * width); ++x) {
                const unsigned char* p = at(x, y);
                hits += test(p[0], p[1], p[2]);
            }
        return hits;
    }
    // Their share of the box.
    template <class Test> double share(double x0, double y0, double x1, double y1, Test test) const {
        int all = (int(y1 * height) - int(y0 * height)) * (int(x1 * width) - int(x0 * width));
        return all > 0 ? double(count(x0, y0, x1, y1, test)) / all : 0;
    }
    // The mean of r + g + b over the box.
    double brightness(double x0, double y0, double x1, double y1) const {
        double sum = 0;
        int n = 0;
        for (int y = int(y0 * height); y < int(y1 * height); ++y)
            for (int x = int(x0 * width); x < int(x1 * width); ++x, ++n) {
                const unsigned char* p = at(x, y);
                sum += p[0] + p[1] + p[2];
            }
        return n ? sum / n : 0;
    }
};

inline Picture loadPicture(const std::filesystem::path& file) {
    Picture pic;
    int channels = 0;
    pic.pixels.reset(stbi_load(file.c_str(), &pic.width, &pic.height, &channels, 3));
    return pic;
}

struct Session {
    std::string scene = "game";
    std::filesystem::path save;  // the saved-values folder
    std::string script;          // input-script lines; none when empty
    std::string args;            // how long, and any other options: "--seconds 8", "--frames 5"
    std::string probes;          // the --probe list; none when empty
    std::string assets = BIRDLANDS_SOURCE_ASSETS;
};

struct Played {
    RunResult result;
    nlohmann::json report = nlohmann::json::object();  // stays empty when the run failed
    std::string log;
    Picture picture;  // the last frame of a run in a window
};

namespace detail {

inline std::string sessionArgs(const Scratch& s, const std::string& name, const Session& session) {
    std::string cmd = "--assets " + session.assets + " --scene " + session.scene + " --save-dir " +
                      session.save.string() + " --log " + (s / (name + ".log")).string() + " " + session.args;
    if (!session.script.empty()) {
        s.write(name + ".input", session.script);
        cmd += " --input " + (s / (name + ".input")).string();
    }
    if (!session.probes.empty()) cmd += " --probe " + session.probes;
    return cmd;
}

}  // namespace detail

// Plays `session` headless; its script, log and error output are files of `s` named after
// `name`, so that sessions of one test can run side by side.
inline Played play(const Scratch& s, const std::string& name, const Session& session) {
    Played p;
    p.result = runGame("--headless --report - " + detail::sessionArgs(s, name, session), s, "", name + ".err");
    if (p.result.exitCode == 0) p.report = nlohmann::json::parse(p.result.out, nullptr, false);
    p.log = slurp(s / (name + ".log"));
    return p;
}

// The words that start a command under Xvfb on a screen of `screen` ("1920x1080") with no sound
// device, its runtime folder in `s` named after `name`.
inline std::string windowEnv(const Scratch& s, const std::string& name, const std::string& screen) {
    std::filesystem::path runtime = s / ("runtime-" + name);
    std::filesystem::create_directories(runtime);
    chmod(runtime.c_str(), 0700);
    return "XDG_RUNTIME_DIR=" + runtime.string() + " SDL_AUDIODRIVER=dummy xvfb-run -a -s '-screen 0 " + screen + "x24'";
}

namespace detail {

inline void readReport(Played& p, const std::filesystem::path& report) {
    if (std::filesystem::exists(report)) p.report = nlohmann::json::parse(slurp(report), nullptr, false);
}

}  // namespace detail

// Plays `session` in a window under Xvfb (1280 x 720 unless its args say otherwise) with no
// sound device; the report and the last frame come back as well, `name`.json and `name`.png.
inline Played playInWindow(const Scratch& s, const std::string& name, const Session& session) {
    std::filesystem::path report = s / (name + ".json"), shot = s / (name + ".png");
    Played p;
    p.result = runGame("--screenshot " + shot.string() + " --report " + report.string() + " " +
                           detail::sessionArgs(s, name, session),
                       s, windowEnv(s, name, "1920x1080"), name + ".err");
    detail::readReport(p, report);
    p.log = slurp(s / (name + ".log"));
    p.picture = loadPicture(shot);
    return p;
}

// Plays `session` in a window under Xvfb on a screen of `screen` pixels, driven by real key and
// mouse events sent to the window (tools/key-session.sh: each line of `keys` is "<seconds to
// wait> <xdotool command>", or "freeze" and "thaw"), then closes the window as a window
// manager's close button does. What the xdotool commands print is the result's `out`.
inline Played playByKeys(const Scratch& s, const std::string& name, const Session& session, const std::string& keys,
                         const std::string& screen = "1280x720") {
    s.write(name + ".keys", keys);
    std::filesystem::path report = s / (name + ".json");
    std::string keySession = std::string(BIRDLANDS_SOURCE_DIR) + "/tests/e2e/tools/key-session.sh";
    Played p;
    p.result = runGame("--report " + report.string() + " " + detail::sessionArgs(s, name, session) + " -- " +
                           (s / (name + ".keys")).string(),
                       s, windowEnv(s, name, screen) + " " + keySession, name + ".err");
    detail::readReport(p, report);
    p.log = slurp(s / (name + ".log"));
    return p;
}

}  // namespace e2e
