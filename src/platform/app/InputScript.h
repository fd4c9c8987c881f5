#pragma once
// A scripted input timeline (docs/input-script.md): axes, joystick and clicks at given seconds
// of simulated real time.

#include <filesystem>
#include <string>
#include <vector>

namespace bl {

class Engine;

class InputScript {
public:
    struct Command {
        double time;
        enum class Kind { Axis, Joystick, Click } kind;
        std::string name;  // axis name or object name
        float x = 0, y = 0;
        int line = 0;
    };

    // Throws UsageError naming the file and line of a malformed line.
    static InputScript load(const std::filesystem::path& file);
    static InputScript parse(const std::string& text, const std::string& fileName);

    // Applies every command due by the engine's real time that has not run yet.
    void apply(Engine& engine);
    const std::vector<Command>& commands() const { return commands_; }

private:
    std::vector<Command> commands_;
    size_t next_ = 0;
};

}  // namespace bl
