/*
 * Translates SDL's input into the DeviceInput that is passed in. handle() takes one event at a
 * time and applies it at once, while pollGamepads() reads the current state of the open pads and
 * merges them into one. The collector itself keeps only the open controllers, by instance id, and
 * the pointer id given to each finger that is down. Controllers enter and leave through handle(),
 * so polling sees a pad only after its added event.
 */
#include "platform/render/InputCollector.h"

#include <cmath>
#include <iterator>

namespace bl {

namespace {

constexpr float kStickDeadZone = 0.15f;

// Radial dead zone, rescaled so that the output still reaches 1 at full tilt.
Vec2 stickValue(SDL_GameController* c, SDL_GameControllerAxis ax, SDL_GameControllerAxis ay) {
    // SDL's stick y grows downwards; the minus makes up positive.
    Vec2 v{SDL_GameControllerGetAxis(c, ax) / 32767.0f, -SDL_GameControllerGetAxis(c, ay) / 32767.0f};
    float len = v.length();
    // This also keeps a zero length out of the division below.
    if (len < kStickDeadZone) return {};
    // A tilt of 0.575 gives 0.425 / 0.85 = 0.5. A diagonal can be longer than 1, hence the cap.
    float scaled = std::fmin((len - kStickDeadZone) / (1 - kStickDeadZone), 1.0f);
    return v * (scaled / len);
}

float triggerValue(SDL_GameController* c, SDL_GameControllerAxis axis) {
    return clamp01(SDL_GameControllerGetAxis(c, axis) / 32767.0f);
}

constexpr float kTriggerPressed = 0.5f;
// A stick leaning this far means the player took up the pad.
constexpr float kStickInUse = 0.5f;

// The position in this table is the bit pollGamepads sets in held, so the order must follow
// GamepadButton.
constexpr SDL_GameControllerButton kPadButtons[] = {
    SDL_CONTROLLER_BUTTON_A,          SDL_CONTROLLER_BUTTON_B,
    SDL_CONTROLLER_BUTTON_X,          SDL_CONTROLLER_BUTTON_Y,
    SDL_CONTROLLER_BUTTON_BACK,       SDL_CONTROLLER_BUTTON_START,
    SDL_CONTROLLER_BUTTON_LEFTSHOULDER, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER,
    SDL_CONTROLLER_BUTTON_LEFTSTICK,  SDL_CONTROLLER_BUTTON_RIGHTSTICK,
    SDL_CONTROLLER_BUTTON_DPAD_UP,    SDL_CONTROLLER_BUTTON_DPAD_DOWN,
    SDL_CONTROLLER_BUTTON_DPAD_LEFT,  SDL_CONTROLLER_BUTTON_DPAD_RIGHT,
};
// Catches a missing or extra entry, not a swapped one. The triggers come after the table because
// they are axes, not SDL buttons.
static_assert(std::size(kPadButtons) == static_cast<size_t>(GamepadButton::LeftTrigger));

Vec2 larger(Vec2 a, Vec2 b) { return b.sqrLength() > a.sqrLength() ? b : a; }

}  // namespace

// The three ranges rely on Key listing its letters, 1 to 9 and F1 to F12 without gaps: scancode C
// is A + 2, so it gives Key::A + 2. SDL places 0 after 9, so it is matched by itself in the
// switch.
Key InputCollector::keyFromScancode(SDL_Scancode code) {
    if (code >= SDL_SCANCODE_A && code <= SDL_SCANCODE_Z)
        return static_cast<Key>(static_cast<int>(Key::A) + (code - SDL_SCANCODE_A));
    if (code >= SDL_SCANCODE_1 && code <= SDL_SCANCODE_9)
        return static_cast<Key>(static_cast<int>(Key::Num1) + (code - SDL_SCANCODE_1));
    if (code >= SDL_SCANCODE_F1 && code <= SDL_SCANCODE_F12)
        return static_cast<Key>(static_cast<int>(Key::F1) + (code - SDL_SCANCODE_F1));
    switch (code) {
        case SDL_SCANCODE_0: return Key::Num0;
        case SDL_SCANCODE_SPACE: return Key::Space;
        case SDL_SCANCODE_RETURN: case SDL_SCANCODE_KP_ENTER: return Key::Enter;
        case SDL_SCANCODE_ESCAPE: case SDL_SCANCODE_AC_BACK: return Key::Escape;
        case SDL_SCANCODE_TAB: return Key::Tab;
        case SDL_SCANCODE_BACKSPACE: return Key::Backspace;
        case SDL_SCANCODE_LEFT: return Key::Left;
        case SDL_SCANCODE_RIGHT: return Key::Right;
        case SDL_SCANCODE_UP: return Key::Up;
        case SDL_SCANCODE_DOWN: return Key::Down;
        case SDL_SCANCODE_LSHIFT: return Key::LeftShift;
        case SDL_SCANCODE_RSHIFT: return Key::RightShift;
        case SDL_SCANCODE_LCTRL: return Key::LeftCtrl;
        case SDL_SCANCODE_RCTRL: return Key::RightCtrl;
        case SDL_SCANCODE_LALT: return Key::LeftAlt;
        case SDL_SCANCODE_RALT: return Key::RightAlt;
        default: return Key::Unknown;
    }
}

// Mouse positions come in window points and are scaled here: at 2 pixels per point, (100, 50)
// becomes (200, 100). Fingers take another path, as their coordinates are fractions.
void InputCollector::handle(const SDL_Event& e, DeviceInput& input, Vec2 pixelsPerPoint) {
    auto toPixels = [&](float x, float y) { return Vec2{x * pixelsPerPoint.x, y * pixelsPerPoint.y}; };
    switch (e.type) {
        case SDL_QUIT: input.quitRequested = true; break;
        case SDL_KEYDOWN:
            // Auto-repeat does not count as a new press, but still marks the keyboard as the
            // device in use.
            if (!e.key.repeat) input.keyDown(keyFromScancode(e.key.keysym.scancode));
            input.lastDevice = InputDevice::Keyboard;
            break;
        case SDL_KEYUP: input.keyUp(keyFromScancode(e.key.keysym.scancode)); break;
        // Touches arrive as finger events; SDL's mouse copies of them would count twice.
        case SDL_MOUSEMOTION:
            if (e.motion.which != SDL_TOUCH_MOUSEID)
                input.pointerMove(0, toPixels(float(e.motion.x), float(e.motion.y)));
            break;
        case SDL_MOUSEBUTTONDOWN:
            // The mouse is pointer 0 and only its left button presses. It counts as Keyboard in
            // lastDevice, so the two are one kind of player input.
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT) {
                input.pointerDown(0, toPixels(float(e.button.x), float(e.button.y)));
                input.lastDevice = InputDevice::Keyboard;
            }
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                input.pointerUp(0, toPixels(float(e.button.x), float(e.button.y)));
            break;
        case SDL_MOUSEWHEEL:
            // Adds up, as several wheel events may arrive before the input is read.
            if (e.wheel.which != SDL_TOUCH_MOUSEID)
                input.wheel = input.wheel + Vec2{e.wheel.preciseX, e.wheel.preciseY};
            break;
        case SDL_FINGERDOWN: case SDL_FINGERUP: case SDL_FINGERMOTION:
            handleFinger(e.tfinger, input);
            break;
        case SDL_CONTROLLERDEVICEADDED:
            if (SDL_GameController* c = SDL_GameControllerOpen(e.cdevice.which)) {
                // The added event carries a device index, while the removed event carries an
                // instance id. The map is keyed by the latter so that the removal below finds its
                // entry.
                SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
                // SDL may report a pad twice at start (present, and added): it is opened once.
                if (!controllers_.count(id)) ++input.gamepad.added;
                controllers_[id] = ControllerPtr(c);
            }
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            // erase returns 0 for an id that is not in the map, so only pads that were opened
            // count as removed.
            if (controllers_.erase(e.cdevice.which)) ++input.gamepad.removed;
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                // A hidden window (a minimised one, a browser tab in the background) is as
                // good as one without focus.
                case SDL_WINDOWEVENT_FOCUS_LOST: case SDL_WINDOWEVENT_HIDDEN:
                    input.focused = false;
                    input.focusLost = true;
                    input.releaseAll();  // no key stays stuck while another window has them
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
#ifdef __EMSCRIPTEN__
                // A tab shown again has the player's attention, though the page may not get a
                // focus event of its own.
                case SDL_WINDOWEVENT_SHOWN:
#endif
                    input.focused = true;
                    input.focusGained = true;
                    break;
                case SDL_WINDOWEVENT_SIZE_CHANGED: input.resized = true; break;
                case SDL_WINDOWEVENT_CLOSE: input.quitRequested = true; break;
                default: break;
            }
            break;
        default: break;
    }
}

void InputCollector::handleFinger(const SDL_TouchFingerEvent& e, DeviceInput& input) {
    // SDL gives finger positions as 0..1 of the window: 0.25 across a width of 1920 is pixel 480.
    Vec2 pos{e.x * float(input.width), e.y * float(input.height)};
    auto it = fingerIds_.find(e.fingerId);
    if (e.type == SDL_FINGERDOWN) {
        input.lastDevice = InputDevice::Touch;
        input.touchScreen = true;
        // A second down for a finger still in the map keeps its pointer id, so one finger never
        // holds two.
        int id = it != fingerIds_.end() ? it->second : input.freeFingerId();
        fingerIds_[e.fingerId] = id;
        input.pointerDown(id, pos);
        return;
    }
    // A move or lift without a recorded down has no pointer to act on and is dropped.
    if (it == fingerIds_.end()) return;
    if (e.type == SDL_FINGERMOTION) {
        input.pointerMove(it->second, pos);
    } else {
        input.pointerUp(it->second, pos);
        fingerIds_.erase(it);
    }
}

void InputCollector::pollGamepads(DeviceInput& input) {
    GamepadState& pad = input.gamepad;
    // Saved before the reset below, since the new presses are found by comparing with the last
    // poll.
    auto before = pad.held;
    pad.connected = !controllers_.empty();
    // Starting from zero lets go of everything when the last pad is unplugged. With several pads,
    // the stronger stick or trigger wins and buttons are combined.
    pad.leftStick = pad.rightStick = {};
    pad.leftTrigger = pad.rightTrigger = 0;
    pad.held.reset();
    for (auto& [id, controller] : controllers_) {
        SDL_GameController* c = controller.get();
        pad.leftStick = larger(pad.leftStick, stickValue(c, SDL_CONTROLLER_AXIS_LEFTX, SDL_CONTROLLER_AXIS_LEFTY));
        pad.rightStick = larger(pad.rightStick, stickValue(c, SDL_CONTROLLER_AXIS_RIGHTX, SDL_CONTROLLER_AXIS_RIGHTY));
        pad.leftTrigger = std::fmax(pad.leftTrigger, triggerValue(c, SDL_CONTROLLER_AXIS_TRIGGERLEFT));
        pad.rightTrigger = std::fmax(pad.rightTrigger, triggerValue(c, SDL_CONTROLLER_AXIS_TRIGGERRIGHT));
        for (int b = 0; b < int(std::size(kPadButtons)); ++b)
            if (SDL_GameControllerGetButton(c, kPadButtons[b])) pad.held[b] = true;
    }
    if (pad.leftTrigger > kTriggerPressed) pad.held[int(GamepadButton::LeftTrigger)] = true;
    if (pad.rightTrigger > kTriggerPressed) pad.held[int(GamepadButton::RightTrigger)] = true;
    // With A held before and A and B held now, only B is new. It is added to what pressed already
    // contains; nothing here clears that set.
    pad.pressed |= pad.held & ~before;
    // The lengths are those after the dead zone, so 0.5 here is a physical tilt of about 0.575. A
    // slightly drifting stick does not take over from the keyboard or touch.
    if (pad.pressed.any() || pad.leftStick.length() > kStickInUse || pad.rightStick.length() > kStickInUse)
        input.lastDevice = InputDevice::Gamepad;
}

}  // namespace bl
