/*
 * Turns named control values into the state of an SDL virtual joystick, which is attached when
 * first needed. set() tries "plugged" first, then the stick axes, then the button names, with
 * triggers sent as axes. index_ and joystick_ change together: both are set while the pad is
 * plugged in, and are -1 and null otherwise.
 */
#include "platform/render/VirtualPad.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

#include "platform/input/DeviceInput.h"

namespace bl {

namespace {

struct AxisName {
    const char* name;
    SDL_GameControllerAxis axis;
    float sign;  // scripts give +y up, SDL's sticks +y down
};
constexpr AxisName kAxes[] = {
    {"LeftX", SDL_CONTROLLER_AXIS_LEFTX, 1},   {"LeftY", SDL_CONTROLLER_AXIS_LEFTY, -1},
    {"RightX", SDL_CONTROLLER_AXIS_RIGHTX, 1}, {"RightY", SDL_CONTROLLER_AXIS_RIGHTY, -1},
};

// The standard pad's buttons in GamepadButton's order, up to the triggers, which are axes.
constexpr SDL_GameControllerButton kButtons[] = {
    SDL_CONTROLLER_BUTTON_A,           SDL_CONTROLLER_BUTTON_B,          SDL_CONTROLLER_BUTTON_X,
    SDL_CONTROLLER_BUTTON_Y,           SDL_CONTROLLER_BUTTON_BACK,       SDL_CONTROLLER_BUTTON_START,
    SDL_CONTROLLER_BUTTON_LEFTSHOULDER, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER,
    SDL_CONTROLLER_BUTTON_LEFTSTICK,   SDL_CONTROLLER_BUTTON_RIGHTSTICK, SDL_CONTROLLER_BUTTON_DPAD_UP,
    SDL_CONTROLLER_BUTTON_DPAD_DOWN,   SDL_CONTROLLER_BUTTON_DPAD_LEFT,  SDL_CONTROLLER_BUTTON_DPAD_RIGHT,
};

// Scaling by 32767 keeps both ends within Sint16; 0.5 becomes 16383, as the cast drops the
// fraction.
Sint16 axisValue(float v) { return static_cast<Sint16>(std::clamp(v, -1.0f, 1.0f) * 32767); }

}  // namespace

VirtualPad::~VirtualPad() { unplug(); }

bool VirtualPad::plug() {
    if (index_ >= 0) return true;
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "Birdlands test pad";
    index_ = SDL_JoystickAttachVirtualEx(&desc);
    if (index_ < 0) return false;
    joystick_ = SDL_JoystickOpen(index_);
    // Detaches the device again, so that an index_ of 0 or more keeps meaning an open joystick and
    // a later call can retry.
    if (!joystick_) unplug();
    return joystick_ != nullptr;
}

// Closes the joystick before detaching its device. Resetting both fields makes a second call do
// nothing.
void VirtualPad::unplug() {
    if (joystick_) SDL_JoystickClose(joystick_);
    joystick_ = nullptr;
    if (index_ >= 0) SDL_JoystickDetachVirtual(index_);
    index_ = -1;
}

bool VirtualPad::set(const char* control, float value) {
    if (std::strcmp(control, "plugged") == 0) {
        if (value > 0.5f) return plug();
        unplug();
        return true;
    }
    // This comes before the name is looked up, so even an unknown control plugs the pad in before
    // set() returns false.
    if (!plug()) return false;
    for (const AxisName& a : kAxes)
        if (std::strcmp(control, a.name) == 0) return SDL_JoystickSetVirtualAxis(joystick_, a.axis, axisValue(value * a.sign)) == 0;
    GamepadButton b;
    if (!gamepadButtonFromName(control, b)) return false;
    // Triggers must be caught here, because kButtons ends before them and indexing it would run
    // past its end.
    if (b == GamepadButton::LeftTrigger || b == GamepadButton::RightTrigger) {
        auto axis = b == GamepadButton::LeftTrigger ? SDL_CONTROLLER_AXIS_TRIGGERLEFT : SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
        return SDL_JoystickSetVirtualAxis(joystick_, axis, axisValue(std::max(value, 0.0f))) == 0;
    }
    // SDL applies virtual values at its next joystick update, for instance when events are polled.
    return SDL_JoystickSetVirtualButton(joystick_, kButtons[static_cast<int>(b)], value > 0.5f ? 1 : 0) == 0;
}

}  // namespace bl
