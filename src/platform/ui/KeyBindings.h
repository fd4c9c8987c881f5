#pragma once
// Keys of the keyboard and buttons of a gamepad that tap on-screen buttons, bound by the
// button's object name in the content folder's keys.json: {"btnFly": "F", "btnStatePlay": ["P",
// "Escape"], ..., "gamepad": {"btnFly": "A", ...}}. Several buttons may share a key: a press taps
// the first of them, in the file's order, that is shown and not under a screen over it.

#include <filesystem>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/DeviceInput.h"

namespace bl {

class Engine;

class KeyBindings {
public:
    struct Binding {
        std::string button;
        Key key = Key::Unknown;
    };
    struct PadBinding {
        std::string button;
        GamepadButton pad = GamepadButton::A;
    };

    // No file: no bindings. A file that is not an object of button names and key names throws
    // ContentError naming the file and the entry.
    static KeyBindings load(const std::filesystem::path& file);
    static KeyBindings parse(const std::string& text, const std::string& fileName);

    // The key of a name as keys.json writes it, without case: the device layer's names ("F",
    // "Space", "LeftShift", "Num1", "F5") and the short forms "LShift", "RCtrl", "Shift", "Esc",
    // "Return", "1". Unknown names give Key::Unknown.
    static Key keyNamed(std::string_view name);
    // The short text a button shows for its key: "F", "Shift", "Space", "Esc", "1".
    static std::string hintText(Key key);
    // The same for a pad's button: "A", "RB", "LT", "Start", "L3", "D-Up".
    static std::string hintText(GamepadButton button);

    // Adds a binding after those already there (a pair bound before is not added twice).
    void bind(std::string button, Key key);
    bool bound(std::string_view button) const;
    // The buttons `key` taps, in the file's order.
    std::vector<std::string> buttonsFor(Key key) const;
    // One press of `key`: taps the first of its buttons that is shown and interactable now and
    // not under a screen that catches the pointer, and gives that button's name, or "" when none
    // took the tap.
    std::string tap(Engine& engine, Key key) const;
    // The hint text of the button's first key, or "" when no key taps it.
    std::string hintFor(std::string_view button) const;
    // The same in the form of the device the player used last (touch shows the keys).
    std::string hintFor(std::string_view button, InputDevice device) const;
    const std::vector<Binding>& bindings() const { return bindings_; }

    // Names that bind the keys of an axis's direction ("Vertical+", "Horizontal-") rather than a
    // button: a press of theirs taps nothing.
    static bool isAxisName(std::string_view name);
    // The first key that taps `button`; Unknown when none does.
    Key keyOf(std::string_view button) const;
    // Every binding of `a` takes `b` and every binding of `b` takes `a`: a key moved onto one
    // already in use swaps the two.
    void swapKeys(Key a, Key b);
    // Where these key bindings differ from `defaults`, as "button=Key,Key;button=Key" (buttons
    // in the defaults' order); "" when they are the same.
    std::string differencesFrom(const KeyBindings& defaults) const;
    // These bindings with `differences` (as differencesFrom writes them) laid over them; a
    // button these bindings do not have or a key name that means nothing is passed over.
    void applyDifferences(const std::string& differences);

    void bindPad(std::string button, GamepadButton pad);
    // The buttons a pad's button taps, in the file's order.
    std::vector<std::string> buttonsFor(GamepadButton pad) const;
    const std::vector<PadBinding>& padBindings() const { return padBindings_; }
    // The buttons the gamepad's focus goes to first on a screen, best first (the gamepad
    // section's "focusFirst").
    const std::vector<std::string>& focusFirst() const { return focusFirst_; }

private:
    void parsePad(const nlohmann::ordered_json& pad, const std::string& fileName);

    std::vector<Binding> bindings_;
    std::vector<PadBinding> padBindings_;
    std::vector<std::string> focusFirst_;
};

}  // namespace bl
