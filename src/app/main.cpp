#include <filesystem>
#include <string>
#include <vector>

#include "app/GameSetup.h"
#include "platform/app/Runner.h"
#include "platform/render/GameWindow.h"

namespace {

// The content folder: where an install puts it beside the binary (BIRDLANDS_INSTALLED_ASSETS is
// relative to the binary's folder), else beside a binary run from its build folder, else the
// source tree's.
std::string defaultAssets(const char* argv0) {
    std::error_code ec;
    auto exe = std::filesystem::canonical("/proc/self/exe", ec);
    if (ec) exe = std::filesystem::absolute(argv0);
    const auto bin = exe.parent_path();
    for (auto dir : {bin / BIRDLANDS_INSTALLED_ASSETS, bin / "assets", bin.parent_path() / "assets"})
        if (std::filesystem::is_directory(dir / "scenes")) return dir.lexically_normal().string();
    return BIRDLANDS_SOURCE_ASSETS;
}

}  // namespace

int main(int argc, char** argv) {
    bl::Runner runner;
    registerGame(runner);
    // Made here but opened by the runner only for a windowed run; --headless never touches it.
    bl::GameWindow window;
    runner.addReportSection("render", [&window](bl::Engine&) { return window.report(); });
    std::vector<std::string> args(argv + 1, argv + argc);
    return runner.main(args, &window, defaultAssets(argv[0]));
}
