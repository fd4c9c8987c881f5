/*
 * Turns the text of an input script into a time-ordered list of commands and feeds them to the
 * engine as its clock reaches them. Loading reads the whole file and hands it to the parser, which
 * throws on the first malformed line, so a script is either complete or refused. Before each frame
 * the apply call moves a cursor through the list and passes on what is due. The cursor only goes
 * forward, so one script object plays once. A frame-length command ends the frame's share and
 * leaves its length for the caller to read.
 */
#include "platform/app/InputScript.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <sstream>

#include "platform/app/RunOptions.h"
#include "platform/core/Engine.h"
#include "platform/input/DeviceInput.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Widgets.h"

namespace bl {

namespace {

// Takes the next word and accepts it only if all of it is a finite number: "0.5x" fails because
// strtod stops at the x, and "nan" or "1e999" fails the isfinite test. Returns false at the end of
// the line too, so a missing value and a bad one give the same message.
bool readNumber(std::istringstream& in, double& out) {
    std::string word;
    if (!(in >> word)) return false;
    char* end = nullptr;
    out = std::strtod(word.c_str(), &end);
    return *end == '\0' && std::isfinite(out);
}

// A pad's button ("A", "RB", ...), a stick's axis or "plugged".
bool padControl(const std::string& name) {
    GamepadButton b;
    return gamepadButtonFromName(name, b) || name == "plugged" ||
           (std::find(std::begin(Input::kPadAxes), std::end(Input::kPadAxes), name) != std::end(Input::kPadAxes));
}

}  // namespace

InputScript InputScript::load(const std::filesystem::path& file) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) throw UsageError(file.string() + ": the input script is not a file");
    std::ifstream in(file);
    if (!in) throw UsageError(file.string() + ": cannot open the input script");
    std::stringstream text;
    text << in.rdbuf();
    return parse(text.str(), file.string());
}

InputScript InputScript::parse(const std::string& text, const std::string& fileName) {
    InputScript script;
    std::istringstream lines(text);
    std::string raw;
    int lineNo = 0;
    while (std::getline(lines, raw)) {
        ++lineNo;
        // A '#' cuts the line wherever it stands. Without one, find gives npos and substr keeps
        // the whole line.
        std::string line = raw.substr(0, raw.find('#'));
        std::istringstream in(line);
        std::string first;
        if (!(in >> first)) continue;
        // Always throws, so the code after a failed check may rely on the value. It quotes the raw
        // line, comment included, as the user sees it in the file.
        auto fail = [&](const std::string& why) {
            throw UsageError(fileName + ":" + std::to_string(lineNo) + ": " + why + ": \"" + raw + "\"");
        };
        std::istringstream t(first);
        double time;
        if (!readNumber(t, time) || time < 0) fail("expected a time in seconds first");
        // Click is the starting kind, which is why the click branch below sets only the name.
        Command c{time, Command::Kind::Click, "", 0, 0, lineNo};
        std::string verb;
        if (!(in >> verb)) fail("expected axis, joystick, click, pad or frame after the time");
        double x = 0, y = 0;
        if (verb == "axis") {
            c.kind = Command::Kind::Axis;
            if (!(in >> c.name) || (c.name != "Horizontal" && c.name != "Vertical"))
                fail("expected the axis Horizontal or Vertical");
            if (!readNumber(in, x)) fail("expected the axis value");
            c.x = static_cast<float>(std::clamp(x, -1.0, 1.0));
        } else if (verb == "joystick") {
            c.kind = Command::Kind::Joystick;
            if (!readNumber(in, x) || !readNumber(in, y)) fail("expected the joystick's x and y");
            // The stick's travel is -1 to 1 on each axis; a script cannot push it further.
            c.x = static_cast<float>(std::clamp(x, -1.0, 1.0));
            c.y = static_cast<float>(std::clamp(y, -1.0, 1.0));
        } else if (verb == "click") {
            if (!(in >> c.name)) fail("expected the name of a button's object");
        } else if (verb == "pad") {
            c.kind = Command::Kind::Pad;
            if (!(in >> c.name) || !padControl(c.name))
                fail("expected a pad button (A, B, X, Y, LB, RB, LT, RT, Back, Start, L3, R3, DPadUp, ...), "
                     "a stick axis (LeftX, LeftY, RightX, RightY) or plugged");
            if (!readNumber(in, x)) fail("expected the value");
            c.x = static_cast<float>(std::clamp(x, -1.0, 1.0));
        } else if (verb == "frame") {
            c.kind = Command::Kind::Step;
            if (!readNumber(in, c.seconds) || c.seconds < 0 || c.seconds > 1)
                fail("expected the frame's length, 0 to 1 seconds");
            // Counted here because a headless run without a limit of its own takes this count as
            // its number of frames.
            ++script.steps_;
        } else {
            fail("unknown command \"" + verb + "\"");
        }
        // Names are single words, so a second word after a click's object name is refused here.
        std::string extra;
        if (in >> extra) fail("unexpected \"" + extra + "\" at the end");
        script.commands_.push_back(c);
    }
    // Stable, because order within one time matters: a tap written before a step of the same time
    // must stay before it, or it would run one frame late.
    std::stable_sort(script.commands_.begin(), script.commands_.end(),
                     [](const Command& a, const Command& b) { return a.time < b.time; });
    return script;
}

void InputScript::apply(Engine& engine) {
    double now = engine.time().realtimeSinceStartup;
    auto& input = engine.system<Input>();
    // Cleared first, so that a frame without a step line does not reuse the length of the one
    // before.
    step_.reset();
    // The small margin absorbs rounding in the clock: a command at 0.3 still runs when the clock
    // reads 0.2999999999.
    while (next_ < commands_.size() && commands_[next_].time <= now + 1e-9) {
        // The cursor moves on before the command runs, so the return at a step leaves it on the
        // command after that step, which waits for the next call even if it is already due.
        const Command& c = commands_[next_++];
        switch (c.kind) {
            case Command::Kind::Axis: input.setAxis(Input::Source::Script, c.name, c.x); break;
            case Command::Kind::Joystick: input.setScriptedJoystick({c.x, c.y}); break;
            case Command::Kind::Click: clickButton(engine, c.name); break;
            case Command::Kind::Pad: input.pushPadCommand({c.name, c.x}); break;
            case Command::Kind::Step: step_ = c.seconds; return;
        }
    }
}

}  // namespace bl
