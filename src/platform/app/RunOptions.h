#pragma once
// The command line of the game (docs/command-line in ARCHITECTURE).

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace bl {

// A bad command line or input script: exit code 2.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct RunOptions {
    std::string scene = "menu";
    bool headless = false;
    // Windowed frames advance by 1/40 s as headless ones do, whatever the wall clock says.
    bool fixedStep = false;
    std::optional<long long> frames;
    std::optional<double> seconds;
    std::string inputFile;
    std::string recordFile;
    std::string saveDir;
    unsigned long long seed = 12345;
    std::string reportFile;
    std::string logFile;
    std::string screenshotFile;
    int width = 1280, height = 720;
    std::string assetsDir;
    std::vector<std::string> probes;
    bool check = false;
    bool help = false;

    // The frame count to stop after, if any.
    std::optional<long long> frameLimit() const;
};

RunOptions parseCommandLine(const std::vector<std::string>& args);
const char* usageText();

}  // namespace bl
