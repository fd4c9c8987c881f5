#include "platform/app/InputRecorder.h"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

#include "platform/app/RunOptions.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/ui/Widgets.h"

namespace bl {

namespace {

// The shortest text that reads back as exactly this double; a float is written through its
// double, so that the script's reader gets it back exactly too.
std::string number(double v) {
    char buf[32];
#if defined(__cpp_lib_to_chars)
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    return ec == std::errc{} ? std::string(buf, end) : "0";
#else
    // No floating-point to_chars in this C++ library: the fewest digits that read back exactly.
    for (int digits = 1; digits <= 17; ++digits) {
        std::snprintf(buf, sizeof buf, "%.*g", digits, v);
        if (std::strtod(buf, nullptr) == v) break;
    }
    return buf;
#endif
}

// Names that one script word can carry: a name with a space or a comment mark cannot.
bool writable(const std::string& name) {
    return !name.empty() && name.find_first_of(" \t\r\n#") == std::string::npos;
}

// The joystick the frame reads: a dragged stick's value, else the script's.
Vec2 joystickOf(Engine& engine) {
    for (Joystick* stick : engine.findObjectsOfType<Joystick>())
        if (stick->dragging()) return {stick->horizontal(), stick->vertical()};
    return engine.system<Input>().scriptedJoystick();
}

}  // namespace

InputRecorder::InputRecorder(const std::string& file, const RunOptions& options) : file_(file) {
    fd_ = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd_ < 0) throw UsageError(file + ": cannot write the recording: " + std::strerror(errno));
    std::string seed = std::to_string(options.seed);
    write("# birdlands recording of a windowed run: scene " + options.scene + ", seed " + seed + "\n" +
          "# replay: birdlands --headless --scene " + options.scene + " --seed " + seed + " --input " + file +
          " (from the same saved values)\n");
}

InputRecorder::~InputRecorder() {
    if (fd_ >= 0) ::close(fd_);
}

void InputRecorder::attach(Engine& engine) { engine.system<Input>().keepTaps(true); }

std::string InputRecorder::tapLines(Engine& engine, const std::string& at) {
    std::string lines;
    for (const std::string& name : engine.system<Input>().takeTaps())
        if (writable(name)) lines += at + "click " + name + "\n";
    return lines;
}

void InputRecorder::frame(Engine& engine, double delta) {
    auto& input = engine.system<Input>();
    const std::string at = number(engine.time().realtimeSinceStartup) + " ";
    std::string lines = tapLines(engine, at);
    auto axis = [&](const char* name, std::optional<float>& last) {
        float v = input.axis(name);
        if (last && *last == v) return;
        last = v;
        lines += at + "axis " + name + " " + number(v) + "\n";
    };
    axis("Horizontal", horizontal_);
    axis("Vertical", vertical_);
    Vec2 stick = joystickOf(engine);
    if (!joystick_ || joystick_->x != stick.x || joystick_->y != stick.y) {
        joystick_ = stick;
        lines += at + "joystick " + number(stick.x) + " " + number(stick.y) + "\n";
    }
    lines += at + "frame " + number(delta) + "\n";
    write(lines);
}

void InputRecorder::finish(Engine& engine) {
    write(tapLines(engine, number(engine.time().realtimeSinceStartup) + " "));
}

void InputRecorder::write(const std::string& text) {
    // One call per frame: a kill between frames leaves only whole lines behind.
    if (!error_.empty()) return;
    size_t done = 0;
    while (done < text.size()) {
        ssize_t n = ::write(fd_, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // A full disk ends the recording, not the game; the run's end reports it.
            error_ = file_ + ": cannot write the recording (" + (n < 0 ? std::strerror(errno) : "nothing written") + ")";
            return;
        }
        done += static_cast<size_t>(n);
    }
}

}  // namespace bl
