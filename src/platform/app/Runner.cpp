#include "platform/app/Runner.h"

#include <algorithm>
#include <chrono>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <new>
#include <unistd.h>

#include "platform/app/Frontend.h"
#include "platform/app/InputRecorder.h"
#include "platform/app/InputScript.h"
#include "platform/app/StopSignals.h"
#include "platform/app/UrlOpener.h"
#include "platform/content/ContentError.h"
#include "platform/content/JsonContent.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/storage/SaveKeeper.h"
#include "platform/storage/SavedValues.h"
#include "platform/storage/SavedValuesError.h"
#include "platform/view/Screen.h"

namespace bl {

namespace fs = std::filesystem;

namespace {

// Present in each report even when no section fills them, so a reader can tell an unfilled key
// from a misspelt one.
const char* const kContractKeys[] = {"state", "player", "progress", "world", "mission", "ads"};

// Headless frames advance by this much simulated real time.
constexpr double kHeadlessFrame = 1.0 / 40;
// With no limit, a headless run stops after this many frames.
constexpr long long kDefaultHeadlessFrames = 40 * 30;

// An output file of the run (report, log). A write that fails is remembered, not fatal: the
// run and its saves go on, and the end of the run reports it and exits 1.
class Output {
public:
    Output(const std::string& target, const char* what) : target_(target), what_(what) {
        if (target.empty()) return;
        if (target == "-") {
            out_ = &std::cout;
            return;
        }
        file_.open(target, std::ios::binary | std::ios::trunc);
        if (!file_) throw UsageError(target + ": cannot write this file");
        out_ = &file_;
    }
    std::ostream* stream() { return out_; }
    void write(const std::string& text) {
        if (!out_ || failed_) return;
        errno = 0;
        *out_ << text << std::flush;
        if (!*out_) {
            failed_ = true;
            cause_ = errno != 0 ? std::strerror(errno) : "write failed";
        }
    }
    // The line for standard error when a write failed, else empty.
    std::string error() const {
        if (!failed_) return "";
        return (target_ == "-" ? std::string("standard output") : target_) + ": cannot write the " + what_ +
               " (" + cause_ + ")";
    }

private:
    std::string target_;
    const char* what_;
    std::ofstream file_;
    std::ostream* out_ = nullptr;
    bool failed_ = false;
    std::string cause_;
};

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point t0) { return std::chrono::duration<double, std::milli>(Clock::now() - t0).count(); }

// What ends a run early: its exit code and the line that says why.
struct Refusal {
    int code;
    std::string line;
};

Refusal refusalOf(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const UsageError& e) {
        return {2, e.what()};
    } catch (const ContentError& e) {
        return {3, e.what()};
    } catch (const SavedValuesError& e) {
        return {4, e.what()};
    } catch (const std::exception& e) {
        // A fault of the game itself: nothing more is saved, so the last flush stays intact.
        return {1, std::string("internal error: ") + e.what()};
    }
}

// The value of the last `--log` on a command line that could not be read, or "".
std::string logFileOf(const std::vector<std::string>& args) {
    std::string file;
    for (size_t i = 0; i + 1 < args.size(); ++i)
        if (args[i] == "--log") file = args[i + 1];
    return file;
}

// Memory running out anywhere (also inside a destructor, where an exception would abort the
// process) ends the run with one line; the saved values keep their last flush.
void outOfMemory() {
    static const char line[] = "birdlands: out of memory: the game stops; the progress saved before is kept\n";
    ssize_t written = ::write(STDERR_FILENO, line, sizeof line - 1);
    (void)written;
    std::_Exit(1);
}

}  // namespace

// Everything one run holds, in the order it is set up.
struct Runner::Session {
    Session(const RunOptions& o, Frontend* f) : options(o), frontend(f), logOut(o.logFile, "log") {}

    RunOptions options;
    Frontend* frontend;
    // Before the engine, so that lines logged while the engine ends still have their file.
    Output logOut;
    Engine engine;
    InputScript script;
    std::optional<Output> reportOut;
    std::optional<InputRecorder> recorder;
    std::optional<StopSignals> signals;
    long long limit = -1;
    double delta = kHeadlessFrame;
    std::string scene;
};

Runner::Runner() { registerPlatformComponents(registry_); }

Runner::~Runner() = default;

// Sections run in the order they were added, when the report is built. If two share a key, the
// later result replaces the earlier one.
void Runner::addReportSection(const std::string& key, ReportSection section) {
    sections_.emplace_back(key, std::move(section));
}

std::string Runner::defaultSaveDir() {
    // A relative folder would follow the folder the game was started from, and the progress would
    // seem lost when started from another; the XDG rules pass such a value over.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && fs::path(xdg).is_absolute())
        return (fs::path(xdg) / "birdlands").string();
    if (const char* home = std::getenv("HOME"); home && fs::path(home).is_absolute())
        return (fs::path(home) / ".local" / "share" / "birdlands").string();
    return "birdlands-data";
}

int Runner::main(const std::vector<std::string>& args, Frontend* frontend, const std::string& defaultAssets) {
    return playOut(start(args, frontend, defaultAssets));
}

int Runner::run(const RunOptions& options, Frontend* frontend) { return playOut(start(options, frontend)); }

int Runner::playOut(std::optional<int> ended) {
    if (ended) return *ended;
    while (step()) {
    }
    return finish();
}

std::optional<int> Runner::start(const std::vector<std::string>& args, Frontend* frontend,
                                 const std::string& defaultAssets) {
    std::set_new_handler(outOfMemory);
    RunOptions options;
    try {
        options = parseCommandLine(args);
    } catch (const UsageError& e) {
        std::cerr << "birdlands: " << e.what() << "\n";
        // A log asked for on a command line refused for another reason still says why.
        std::string log = logFileOf(args);
        std::string line = Log::format({0, LogLevel::Error, e.what()}) + "\n";
        if (log == "-") std::cout << line;
        else if (!log.empty()) std::ofstream(log, std::ios::binary | std::ios::trunc) << line;
        return 2;
    }
    if (options.help) {
        std::cout << usageText();
        return 0;
    }
    if (options.assetsDir.empty()) options.assetsDir = defaultAssets;
    return start(options, options.headless ? nullptr : frontend);
}

int Runner::refuse(std::exception_ptr error) {
    Refusal r = refusalOf(error);
    std::cerr << "birdlands: " << r.line << "\n";
    // Into the log as well, when one is being written: a player who reads only the log sees why.
    if (session_ && session_->logOut.stream()) session_->engine.log().error(r.line);
    return r.code;
}

std::optional<int> Runner::start(const RunOptions& options, Frontend* frontend) {
    session_.reset();
    failed_.reset();
    // What ends the run before its first frame ends the session too.
    auto end = [this](int code) {
        session_.reset();
        return code;
    };
    try {
        session_ = std::make_unique<Session>(options, frontend);
        Session& s = *session_;
        Engine& engine = s.engine;
        engine.random().setSeed(options.seed);
        if (s.logOut.stream())
            // Line by line, so that what led up to a crash or a kill is in the file.
            engine.log().setSink([&s](const std::string& line) { s.logOut.write(line + '\n'); });
        if (!fs::is_directory(options.assetsDir))
            throw UsageError("--assets: no content folder at \"" + options.assetsDir + "\"");
        engine.setContent(std::make_unique<JsonContent>(options.assetsDir, registry_));
        if (options.check) {
            Engine scratch;
            auto problems = static_cast<JsonContent*>(engine.content())->checkAll(scratch);
            for (const auto& p : problems) std::cerr << p << "\n";
            if (!problems.empty()) return end(3);
            std::cout << "content is complete\n";
            return end(0);
        }
        if (!options.inputFile.empty()) s.script = InputScript::load(options.inputFile);
        engine.system<SaveKeeper>().setValues(SavedValues::open(options.saveDir.empty() ? defaultSaveDir() : options.saveDir));
        for (auto& hook : hooks_) hook(engine);
        // Opened now, so that a report path that cannot be written fails before the first frame.
        s.reportOut.emplace(options.reportFile, "report");
        if (frontend && !frontend->open(options)) return end(1);
        if (frontend && !options.recordFile.empty()) {
            s.recorder.emplace(options.recordFile, options);
            s.recorder->attach(engine);
        }
        // After the window, whose library installs handlers of its own.
        s.signals.emplace();
        // Only a player at a desktop gets a browser opened; other runs log the request.
        if (frontend) engine.system<UrlOpener>().setLaunching(true);

        sim_ = {};
        Screen& screen = engine.system<Screen>();
        screen.width = options.width;
        screen.height = options.height;
        auto loadStart = Clock::now();
        engine.loadSceneNow(options.scene);
        sim_.startupMs = msSince(loadStart);
        // A recording ends where its frames end.
        s.limit = options.frameLimit().value_or(
            frontend ? -1 : s.script.steps() > 0 ? s.script.steps() : kDefaultHeadlessFrames);
        s.scene = engine.sceneName();
        return std::nullopt;
    } catch (...) {
        return end(refuse(std::current_exception()));
    }
}

bool Runner::step() {
    if (!session_ || failed_) return false;
    Session& s = *session_;
    Engine& engine = s.engine;
    if ((s.limit >= 0 && engine.time().frameCount >= s.limit) || StopSignals::requested()) return false;
    try {
        Frontend* frontend = s.frontend;
        s.script.apply(engine);
        // Headless, a recording's frames keep the lengths the window gave them.
        if (!frontend) {
            s.delta = s.script.step().value_or(kHeadlessFrame);
            // No devices to plug a script's pad into.
            engine.system<Input>().takePadCommands();
        }
        if (frontend && !frontend->beginFrame(engine)) return false;
        if (s.recorder) s.recorder->frame(engine, s.delta);
        auto tickStart = Clock::now();
        engine.tick(s.delta);
        double ms = msSince(tickStart);
        // The first frame starts every component of the scene: it counts as start-up.
        if (engine.time().frameCount == 1) {
            sim_.startupMs += ms;
        } else {
            ++sim_.frames;
            sim_.totalMs += ms;
            sim_.worstMs = std::max(sim_.worstMs, ms);
        }
        if (frontend) {
            if (engine.sceneName() != s.scene) {
                s.scene = engine.sceneName();
                frontend->sceneChanged(engine);
            }
            float wall = frontend->endFrame(engine);
            s.delta = s.options.fixedStep ? kHeadlessFrame : wall;
        }
        return true;
    } catch (...) {
        failed_ = refuse(std::current_exception());
        return false;
    }
}

int Runner::finish() {
    if (!session_) return failed_.value_or(0);
    if (failed_) {
        session_.reset();
        return *failed_;
    }
    int code = 0;
    try {
        code = finishSession(*session_);
    } catch (...) {
        code = refuse(std::current_exception());
    }
    session_.reset();
    return code;
}

int Runner::finishSession(Session& s) {
    const RunOptions& options = s.options;
    Engine& engine = s.engine;
    // A tap in the last frame's drawing ran after that frame's line was written: the recording
    // ends with it, and a replay that ends where the recording does runs it too.
    if (s.recorder) s.recorder->finish(engine);
    if (!s.frontend && !options.frameLimit() && s.script.steps() > 0) s.script.apply(engine);
    std::string screenshotError;
    errno = 0;
    if (s.frontend && !options.screenshotFile.empty() && !s.frontend->saveScreenshot(options.screenshotFile))
        screenshotError = options.screenshotFile + ": cannot write the screenshot (" +
                          (errno != 0 ? std::strerror(errno) : "no picture") + ")";
    engine.quit();
    // The report and the log are written whether or not the last save holds.
    std::optional<SavedValuesError> lastSave;
    try {
        engine.system<SaveKeeper>().finalSave();
    } catch (const SavedValuesError& e) {
        lastSave = e;
    }
    // Text that content or a probe brought in as bytes that are not UTF-8 is shown, not fatal.
    Output& reportOut = *s.reportOut;
    if (reportOut.stream())
        reportOut.write(report(engine, options).dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + '\n');
    if (lastSave) {
        std::cerr << "birdlands: " << lastSave->what() << " (the progress since the last save is lost)\n";
        return 4;
    }
    int code = 0;
    for (const std::string& error :
         {s.logOut.error(), reportOut.error(), s.recorder ? s.recorder->error() : std::string(), screenshotError})
        if (!error.empty()) {
            std::cerr << "birdlands: " << error << "\n";
            code = 1;
        }
    if (code != 0) return code;
    if (int sig = StopSignals::requested())
        std::cerr << "birdlands: stopped by " << StopSignals::name(sig) << " after saving\n";
    return 0;
}

void Runner::saveNow() {
    if (!session_ || failed_) return;
    Engine& engine = session_->engine;
    engine.quit();
    // A save that fails is told and retried by the keeper.
    engine.system<SaveKeeper>().save();
}

Engine* Runner::engine() const { return session_ ? &session_->engine : nullptr; }

nlohmann::ordered_json Runner::currentReport() const {
    if (!session_) return nullptr;
    return report(session_->engine, session_->options);
}

nlohmann::ordered_json Runner::report(Engine& engine, const RunOptions& options) const {
    nlohmann::ordered_json r;
    r["scene"] = engine.sceneName();
    r["frames"] = engine.time().frameCount;
    // Rounded to microseconds, so summed frame lengths do not show binary noise:
    // 0.07500000000000001 becomes 0.075.
    r["seconds"] = std::round(engine.time().realtimeSinceStartup * 1e6) / 1e6;
    r["timeScale"] = engine.time().timeScale;
    // The nulls go in first to fix the order, as ordered_json keeps insertion order. A section
    // with one of these keys fills its place; other keys follow after them.
    for (const char* key : kContractKeys) r[key] = nullptr;
    for (const auto& [key, section] : sections_) r[key] = section(engine);
    nlohmann::ordered_json probes = nlohmann::ordered_json::object();
    auto* content = dynamic_cast<JsonContent*>(engine.content());
    for (const std::string& p : options.probes) {
        // Stays null when the object, the component class or a component of that class on the
        // object is not found, so each requested probe appears in the report.
        probes[p] = nullptr;
        auto slash = p.find('/');
        // For "Player/Rigidbody.speed" the slash is at 6 and the dot at 16, giving "Player", the 9
        // characters "Rigidbody", and "speed". Later dots stay in the field path. The indexing
        // relies on the checks made when the command line was parsed.
        auto dot = p.find('.', slash);
        GameObject* o = engine.find(p.substr(0, slash));
        const ComponentClass* cls = registry_.find(p.substr(slash + 1, dot - slash - 1));
        if (!o || !cls || !content) continue;
        for (const auto& c : o->components())
            if (registry_.classOf(*c) == cls) {
                probes[p] = nlohmann::ordered_json(readFieldPath(registry_, *c, p.substr(dot + 1)));
                break;
            }
    }
    r["probes"] = probes;
    r["sim"] = simReport();
    r["log"] = {{"info", engine.log().count(LogLevel::Info)},
                {"warning", engine.log().count(LogLevel::Warning)},
                {"error", engine.log().count(LogLevel::Error)}};
    return r;
}

// The first frame counts as start-up, so a run of 1200 frames reports 1199 here while the report's
// top-level "frames" says 1200.
nlohmann::ordered_json Runner::simReport() const {
    auto ms = [](double v) { return std::round(v * 1000) / 1000; };
    nlohmann::ordered_json s;
    s["frames"] = sim_.frames;
    // A run of one frame or none has nothing to average, and the test avoids dividing by zero.
    s["frameMs"] = sim_.frames ? ms(sim_.totalMs / static_cast<double>(sim_.frames)) : 0.0;
    s["worstFrameMs"] = ms(sim_.worstMs);
    s["startupMs"] = ms(sim_.startupMs);
    return s;
}

}  // namespace bl
