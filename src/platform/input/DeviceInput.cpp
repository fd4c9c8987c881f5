/*
 * Turns device events into per-frame state, and translates keys and pad buttons to names and back.
 * Each frame starts with beginFrame(), which clears the edges; the event methods then update the
 * held state and record presses and releases beside it. Because edges are kept apart from held
 * state, a key that goes down and up within one frame still shows as pressed and released. The
 * name lookups index tables by enum value, so table order and enum order must stay the same.
 */
#include "platform/input/DeviceInput.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace bl {

namespace {

// Entries follow the order of Key. A key added to the enum but not here would shift the later
// names or leave an empty one at the end.
constexpr std::array<std::string_view, kKeyCount> kKeyNames = {
    "",
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q", "R",
    "S", "T", "U", "V", "W", "X", "Y", "Z",
    "Num0", "Num1", "Num2", "Num3", "Num4", "Num5", "Num6", "Num7", "Num8", "Num9",
    "Space", "Enter", "Escape", "Tab", "Backspace", "Left", "Right", "Up", "Down",
    "LeftShift", "RightShift", "LeftCtrl", "RightCtrl", "LeftAlt", "RightAlt",
    "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12",
};

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // std::tolower is undefined for negative values other than EOF, which a plain char
               // can hold, hence the casts.
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

constexpr std::array<std::string_view, kGamepadButtonCount> kPadNames = {
    "A", "B", "X", "Y", "Back", "Start", "LeftShoulder", "RightShoulder", "LeftStick", "RightStick",
    "DPadUp", "DPadDown", "DPadLeft", "DPadRight", "LeftTrigger", "RightTrigger",
};

struct PadAlias {
    std::string_view name;
    GamepadButton button;
};
constexpr std::array<PadAlias, 7> kPadAliases = {{
    {"LB", GamepadButton::LeftShoulder}, {"RB", GamepadButton::RightShoulder},
    {"LT", GamepadButton::LeftTrigger},  {"RT", GamepadButton::RightTrigger},
    {"L3", GamepadButton::LeftStick},    {"R3", GamepadButton::RightStick},
    {"Select", GamepadButton::Back},
}};

}  // namespace

std::string_view gamepadButtonName(GamepadButton b) {
    int i = static_cast<int>(b);
    return i >= 0 && i < kGamepadButtonCount ? kPadNames[i] : std::string_view{};
}

// Full names are tried before the short forms, and `out` is left untouched when nothing matches.
bool gamepadButtonFromName(std::string_view name, GamepadButton& out) {
    for (int i = 0; i < kGamepadButtonCount; ++i)
        if (equalsIgnoringCase(kPadNames[i], name)) {
            out = static_cast<GamepadButton>(i);
            return true;
        }
    for (const PadAlias& a : kPadAliases)
        if (equalsIgnoringCase(a.name, name)) {
            out = a.button;
            return true;
        }
    return false;
}

std::string_view keyName(Key key) {
    int i = static_cast<int>(key);
    return i >= 0 && i < kKeyCount ? kKeyNames[i] : std::string_view{};
}

Key keyFromName(std::string_view name) {
    if (name.empty()) return Key::Unknown;
    // Starts at 1 because entry 0 is the empty name of Key::Unknown.
    for (int i = 1; i < kKeyCount; ++i)
        if (equalsIgnoringCase(kKeyNames[i], name)) return static_cast<Key>(i);
    return Key::Unknown;
}

const Pointer* DeviceInput::pointer(int id) const {
    auto it = std::find_if(pointers.begin(), pointers.end(),
                           [id](const Pointer& p) { return p.id == id; });
    return it == pointers.end() ? nullptr : &*it;
}

const Pointer* DeviceInput::primaryPointer() const {
    // Fingers are tried in list order. One lifted this frame still counts, so its release can be
    // seen before it leaves the list.
    for (const Pointer& p : pointers)
        if (p.id != 0 && (p.down || p.released)) return &p;
    return pointer(0);
}

void DeviceInput::beginFrame() {
    keysPressed.reset();
    keyPresses.fill(0);
    keysReleased.reset();
    gamepad.pressed.reset();
    gamepad.added = gamepad.removed = 0;
    // Must run before the loop below, which clears the `released` flag that this test reads. The
    // mouse, id 0, is kept.
    std::erase_if(pointers, [](const Pointer& p) { return p.id != 0 && p.released; });
    for (Pointer& p : pointers) {
        p.pressed = p.released = false;
        p.releases = 0;
    }
    wheel = {};
    resized = focusLost = focusGained = false;
}

void DeviceInput::keyDown(Key k) {
    if (k == Key::Unknown) return;
    int i = static_cast<int>(k);
    // Repeated down events for a held key add no press. Down, up, down in one frame counts 2.
    if (!keysHeld[i]) {
        keysPressed[i] = true;
        // Stops at 255, as one more would wrap the uint8_t to 0 and lose the presses.
        if (keyPresses[i] < 255) ++keyPresses[i];
    }
    keysHeld[i] = true;
}

void DeviceInput::keyUp(Key k) {
    if (k == Key::Unknown) return;
    int i = static_cast<int>(k);
    if (keysHeld[i]) keysReleased[i] = true;
    keysHeld[i] = false;
}

void DeviceInput::releaseAll() {
    // The held keys must be copied into the released set before they are cleared, or their release
    // edge would be lost.
    keysReleased |= keysHeld;
    keysHeld.reset();
    for (Pointer& p : pointers) {
        if (p.down) p.released = true;
        p.down = false;
    }
    gamepad.held.reset();
}

// Finds the pointer or adds it on first sight. The reference is good only until the list changes,
// since push_back may move the elements.
Pointer& DeviceInput::pointerSlot(int id) {
    for (Pointer& p : pointers)
        if (p.id == id) return p;
    Pointer p;
    p.id = id;
    pointers.push_back(p);
    return pointers.back();
}

void DeviceInput::pointerMove(int id, Vec2 position) { pointerSlot(id).position = position; }

void DeviceInput::pointerDown(int id, Vec2 position) {
    Pointer& p = pointerSlot(id);
    p.position = position;
    if (!p.down) p.pressed = true;
    p.down = true;
}

void DeviceInput::pointerUp(int id, Vec2 position) {
    Pointer& p = pointerSlot(id);
    p.position = position;
    // An up without a matching down updates the position but records no release.
    if (p.down) {
        p.released = true;
        ++p.releases;
    }
    p.down = false;
}

// With ids 1 and 3 in the list this gives 2. A finger lifted this frame keeps its id until
// beginFrame() removes it, so a new touch in the same frame gets another one.
int DeviceInput::freeFingerId() const {
    int id = 1;
    while (pointer(id)) ++id;
    return id;
}

}  // namespace bl
