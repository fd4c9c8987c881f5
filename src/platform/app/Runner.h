#pragma once
// Runs the game from the command line: sets up the engine, storage and content, plays the
// frames (headless or through a frontend), and writes the report and the log.

#include <exception>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/app/RunOptions.h"
#include "platform/content/ComponentRegistry.h"

namespace bl {

class Engine;
class Frontend;

class Runner {
public:
    using ReportSection = std::function<nlohmann::json(Engine&)>;

    Runner();
    ~Runner();

    ComponentRegistry& registry() { return registry_; }
    // A report key filled by game code; keys of the report contract start as null.
    void addReportSection(const std::string& key, ReportSection section);
    // Called once the engine exists, before the first scene loads.
    void onEngineReady(std::function<void(Engine&)> hook) { hooks_.push_back(std::move(hook)); }

    // Returns the process exit code: 0, 1 (a fault, an output file not written), 2 (command
    // line), 3 (content), 4 (saved values).
    int run(const RunOptions& options, Frontend* frontend);
    int main(const std::vector<std::string>& args, Frontend* frontend, const std::string& defaultAssets);

    // The same run for a host that owns the frame loop (a browser calls step() once a frame):
    // start returns the exit code when the run ended before its first frame, else nothing; step
    // plays one frame and is false once the run is over; finish saves, reports and returns the
    // exit code.
    std::optional<int> start(const RunOptions& options, Frontend* frontend);
    std::optional<int> start(const std::vector<std::string>& args, Frontend* frontend, const std::string& defaultAssets);
    bool step();
    int finish();
    // Saves the progress as a clean end does, and the run goes on: a browser may end a page
    // that went out of sight without another word. A store that cannot take it is logged.
    void saveNow();
    // The engine of the run in progress; null between runs.
    Engine* engine() const;
    // The report of the run in progress as it stands now; null between runs.
    nlohmann::ordered_json currentReport() const;

    nlohmann::ordered_json report(Engine& engine, const RunOptions& options) const;
    // $XDG_DATA_HOME/birdlands, else ~/.local/share/birdlands; a relative value is passed over.
    static std::string defaultSaveDir();

private:
    struct Session;
    // Plays a started run to its end; `ended` is the exit code of one that ended at its start.
    int playOut(std::optional<int> ended);
    int finishSession(Session& session);
    // The exit code for what ended the run early; its line goes to standard error and the log.
    int refuse(std::exception_ptr error);

    // Wall-clock cost of the engine's own work: scene load and first frame, then every frame.
    struct SimTimes {
        double startupMs = 0;
        long long frames = 0;
        double totalMs = 0, worstMs = 0;
    };
    nlohmann::ordered_json simReport() const;

    ComponentRegistry registry_;
    SimTimes sim_;
    std::vector<std::pair<std::string, ReportSection>> sections_;
    std::vector<std::function<void(Engine&)>> hooks_;
    std::unique_ptr<Session> session_;
    // The exit code of a run that failed during its frames.
    std::optional<int> failed_;
};

// Registers the engine layer's own components (widgets, audio, physics, ...).
void registerPlatformComponents(ComponentRegistry& registry);

}  // namespace bl
