#pragma once
// The input the game reads: the named axes "Horizontal" and "Vertical" (from the keyboard, a
// gamepad or a script), and the script's value for the on-screen joystick.

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/input/DeviceInput.h"
#include "platform/math/Vec.h"

namespace bl {

class Input : public EngineSystem {
public:
    explicit Input(Engine&) {}

    enum class Source { Device, Script };

    // A device value that is not zero wins over the script's.
    float axis(const std::string& name) const;
    void setAxis(Source source, const std::string& name, float value);

    // What the player used last: keys and mouse, a gamepad or a finger (the window sets it each
    // frame; headless runs stay on the keyboard).
    InputDevice lastDevice() const { return lastDevice_; }
    void setLastDevice(InputDevice d) { lastDevice_ = d; }

    // Set by a script's "joystick" line; held until changed.
    Vec2 scriptedJoystick() const { return scriptedJoystick_; }
    void setScriptedJoystick(Vec2 v);

    // A script's "pad" line: a control of the test pad that a window plugs in for the script
    // (a button by name, an axis of kPadAxes, or "plugged"), and its new value.
    struct PadCommand {
        std::string control;
        float value = 0;
    };
    static constexpr const char* kPadAxes[] = {"LeftX", "LeftY", "RightX", "RightY"};
    void pushPadCommand(PadCommand c) { padCommands_.push_back(std::move(c)); }
    // The pad lines since the last call, oldest first; a run without a window drops them.
    std::vector<PadCommand> takePadCommands() { return std::exchange(padCommands_, {}); }

    // Taps on buttons by their object's name, kept only while a recording asks for them (every
    // tap passes here: keys, pointers, scripts).
    void keepTaps(bool on) { keepTaps_ = on; }
    void noteTap(const std::string& objectName);
    // The taps since the last call, oldest first.
    std::vector<std::string> takeTaps();

private:
    std::map<std::string, float> device_, script_;
    Vec2 scriptedJoystick_;
    InputDevice lastDevice_ = InputDevice::Keyboard;
    bool keepTaps_ = false;
    std::vector<std::string> taps_;
    std::vector<PadCommand> padCommands_;
};

}  // namespace bl
