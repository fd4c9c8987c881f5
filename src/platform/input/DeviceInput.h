#pragma once
// What the player did with the devices during one frame, as plain data. The window fills it from
// SDL events; tests and scripted runs may fill it by hand. Pixels have their origin top-left.

#include <array>
#include <bitset>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/math/Vec.h"

namespace bl {

enum class Key : uint8_t {
    Unknown,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Num0, Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9,
    Space, Enter, Escape, Tab, Backspace, Left, Right, Up, Down,
    LeftShift, RightShift, LeftCtrl, RightCtrl, LeftAlt, RightAlt,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Count
};
constexpr int kKeyCount = static_cast<int>(Key::Count);

// "W", "Space", "Left", "Num1", "LeftShift", "F5", ...; Unknown gives "".
std::string_view keyName(Key key);
// The key of that name, compared without case; an unknown name gives Key::Unknown.
Key keyFromName(std::string_view name);

// Buttons by the position on an Xbox-style pad, as SDL names them; a trigger counts as a button
// once it is pulled past half way.
enum class GamepadButton : uint8_t {
    A, B, X, Y, Back, Start, LeftShoulder, RightShoulder, LeftStick, RightStick,
    DPadUp, DPadDown, DPadLeft, DPadRight, LeftTrigger, RightTrigger,
    Count
};
constexpr int kGamepadButtonCount = static_cast<int>(GamepadButton::Count);

// "A", "Start", "LeftShoulder", "DPadUp", "LeftTrigger", ...
std::string_view gamepadButtonName(GamepadButton b);
// The button of that name, compared without case, with the short forms "LB", "RB", "LT", "RT",
// "L3", "R3", "Select"; false when there is none.
bool gamepadButtonFromName(std::string_view name, GamepadButton& out);

// The kind of device the player touched last: the HUD shows the hints of that one.
enum class InputDevice : uint8_t { Keyboard, Gamepad, Touch };

// A mouse or a finger. The mouse is id 0 and stays in the list; a finger gets the lowest free id
// from 1 while it touches and leaves the list in the frame after it was lifted.
struct Pointer {
    int id = 0;
    Vec2 position;
    bool down = false;
    bool pressed = false;   // went down this frame
    bool released = false;  // went up this frame
    int releases = 0;       // times it went up this frame: quick taps can come several a frame
};

// All connected pads merged into one: the stick pushed furthest wins, buttons are or-ed.
struct GamepadState {
    bool connected = false;
    Vec2 leftStick;   // -1..1, +x right, +y up, dead zone removed
    Vec2 rightStick;  // same
    float leftTrigger = 0, rightTrigger = 0;  // 0..1
    std::bitset<kGamepadButtonCount> held, pressed;
    int added = 0, removed = 0;  // pads plugged in and pulled out this frame

    bool isHeld(GamepadButton b) const { return held[static_cast<int>(b)]; }
    bool wasPressed(GamepadButton b) const { return pressed[static_cast<int>(b)]; }
};

struct DeviceInput {
    std::bitset<kKeyCount> keysHeld, keysPressed, keysReleased;
    // Presses of each key this frame: a quick double tap may fit in one slow frame.
    std::array<uint8_t, kKeyCount> keyPresses{};
    std::vector<Pointer> pointers;
    Vec2 wheel;  // scroll this frame, +y away from the user
    GamepadState gamepad;
    int width = 0, height = 0;  // drawable size in pixels
    bool focused = true;
    bool resized = false, focusLost = false, focusGained = false;
    bool quitRequested = false;
    InputDevice lastDevice = InputDevice::Keyboard;
    bool touchScreen = false;  // the screen says it takes touch, or a finger touched it

    bool held(Key k) const { return keysHeld[static_cast<int>(k)]; }
    bool pressed(Key k) const { return keysPressed[static_cast<int>(k)]; }
    bool released(Key k) const { return keysReleased[static_cast<int>(k)]; }
    int presses(Key k) const { return keyPresses[static_cast<int>(k)]; }

    const Pointer* pointer(int id) const;
    // The first finger that is down or was lifted this frame, else the mouse; null if neither.
    const Pointer* primaryPointer() const;

    // Starts a new frame: forgets this frame's edges and the fingers lifted last frame.
    void beginFrame();
    void keyDown(Key k);
    void keyUp(Key k);
    // Lets go of every key and pointer, as when the window loses focus.
    void releaseAll();
    void pointerMove(int id, Vec2 position);
    void pointerDown(int id, Vec2 position);
    void pointerUp(int id, Vec2 position);
    // The lowest finger id (from 1) that is not in use.
    int freeFingerId() const;

private:
    Pointer& pointerSlot(int id);
};

}  // namespace bl
