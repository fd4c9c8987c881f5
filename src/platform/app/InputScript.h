#pragma once
// A scripted input timeline (docs/input-script.md): axes, joystick and clicks at given seconds
// of simulated real time, and in recordings the length of each frame.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace bl {

class Engine;

class InputScript {
public:
    struct Command {
        double time;
        enum class Kind { Axis, Joystick, Click, Step, Pad } kind;
        std::string name;  // axis name, object name or a pad's control
        float x = 0, y = 0;
        int line = 0;
        double seconds = 0;  // a step's frame length
    };

    // Throws UsageError naming the file and line of a malformed line.
    static InputScript load(const std::filesystem::path& file);
    static InputScript parse(const std::string& text, const std::string& fileName);

    // Applies every command due by the engine's real time that has not run yet, up to and
    // including the first step: a step ends the frame's commands.
    void apply(Engine& engine);
    // The frame length of the step the last apply() reached, if it reached one.
    std::optional<double> step() const { return step_; }
    // How many step lines the script has: a recording has one per frame.
    long long steps() const { return steps_; }
    const std::vector<Command>& commands() const { return commands_; }

private:
    std::vector<Command> commands_;
    size_t next_ = 0;
    std::optional<double> step_;
    long long steps_ = 0;
};

}  // namespace bl
