#pragma once
// Writes what a windowed run's frames consumed as an input script (docs/input-script.md): per
// frame the taps since the last frame, the axes and the joystick where they changed, and the
// frame's length as a step line. A headless run of the script with the recorded seed and scene
// plays the same frames. Each frame is one write, so a run killed midway leaves a script that
// is valid up to its last line.

#include <optional>
#include <string>

#include "platform/math/Vec.h"

namespace bl {

class Engine;
struct RunOptions;

class InputRecorder {
public:
    // Creates `file` and writes the header (scene, seed, how to replay). Throws UsageError
    // naming the file when it cannot be written.
    InputRecorder(const std::string& file, const RunOptions& options);
    ~InputRecorder();
    InputRecorder(const InputRecorder&) = delete;
    InputRecorder& operator=(const InputRecorder&) = delete;

    // Starts keeping the taps of `engine`'s buttons; before the first frame.
    void attach(Engine& engine);
    // Before each frame: records what the frame about to run reads, and its length `delta`.
    void frame(Engine& engine, double delta);
    // After the last frame: the taps its drawing ran, which no later frame line will carry.
    void finish(Engine& engine);
    // Why the recording stopped short (a write failed), naming the file; empty while it holds.
    const std::string& error() const { return error_; }

private:
    static std::string tapLines(Engine& engine, const std::string& at);
    void write(const std::string& text);

    std::string file_;
    int fd_ = -1;
    std::string error_;
    std::optional<float> horizontal_, vertical_;
    std::optional<Vec2> joystick_;
};

}  // namespace bl
