/*
 * Builds the pause screen's help text from the current key bindings and the device used last. The
 * walking line comes first, then one line for each row of kRows that has at least one action with
 * a key. update compares the settings version and the device with those of the last build, and
 * does the work again only when one of them differs.
 */
#include "flow/PauseKeyHelp.h"

#include <array>

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/settings/Settings.h"
#include "platform/ui/KeyBindings.h"
#include "platform/ui/Widgets.h"

namespace bl {

namespace {

// The button name is looked up in the bindings, and the second string is the word printed after
// its key. A null button marks an empty slot that pads a row to five.
struct Action {
    const char* button;
    const char* does;
};
// The rows of the help after the walking line, as the HUD's buttons call them.
constexpr std::array<std::array<Action, 5>, 3> kRows = {{
    {{{"btnFly", "fly"}, {"btnGrnd", "land"}, {"btnDown", "down"}, {"btnPlayerTurbo", "turbo"}, {"btnPlayerFood", "eat"}}},
    {{{"btnPlayerAttack", "peck or attack"}, {"btnSpellBeckAttack", "kick"}, {"btnSpellSwipe", "swipe"}, {"btnSpellHeal", "heal"}, {}}},
    {{{"btnGetAlly", "recruit"}, {"btnGetChild", "foal"}, {"btnChangeState_Pause", "pause and resume"}, {}, {}}},
}};
// The order up, left, down, right makes the joined names read "WASD"; the arrow-key comparison in
// directionKeys relies on the same order.
constexpr const char* kDirections[] = {"Vertical+", "Horizontal-", "Vertical-", "Horizontal+"};

// The keys of the four directions, the n-th of each: "WASD", "the arrow keys", "I J K L"; "" when
// a direction has no n-th key.
std::string directionKeys(const KeyBindings& keys, size_t n) {
    std::array<std::string, 4> names;
    for (size_t d = 0; d < 4; ++d) {
        size_t seen = 0;
        // seen goes up only on bindings of this direction, because the second test runs only when
        // the first holds. If Vertical+ is bound to W and then Up, n = 0 picks W and n = 1 picks
        // Up.
        for (const KeyBindings::Binding& b : keys.bindings())
            if (b.button == kDirections[d] && seen++ == n) names[d] = KeyBindings::hintText(b.key);
        // One direction without an n-th key drops the whole set, so a partial group is never
        // shown.
        if (names[d].empty()) return "";
    }
    if (names == std::array<std::string, 4>{"Up", "Left", "Down", "Right"}) return "the arrow keys";
    bool letters = true;
    // If all four names are one character long they are joined without spaces, as in "WASD"; a
    // single longer name puts spaces between all four.
    for (const std::string& s : names) letters = letters && s.size() == 1;
    std::string out;
    for (const std::string& s : names) out += (out.empty() || letters ? "" : " ") + s;
    return out;
}

std::string walkLine(const KeyBindings& keys, InputDevice device) {
    if (device == InputDevice::Gamepad) return "Walk, steer, climb and dive: the left stick";
    std::string line = "Walk, steer, climb and dive: ";
    std::string first = directionKeys(keys, 0), second = directionKeys(keys, 1);
    if (first.empty()) first = "WASD";  // the directions' own defaults when keys.json names none
    line += first;
    if (!second.empty()) line += ", " + second;
    return line + " or a gamepad's left stick";
}

}  // namespace

std::string PauseKeyHelp::text(const KeyBindings& keys, InputDevice device) {
    std::string out = walkLine(keys, device);
    for (const auto& row : kRows) {
        std::string line;
        for (const Action& a : row) {
            if (!a.button) continue;
            std::string key = keys.hintFor(a.button, device);
            // An action with no key on this device is left out, and a row that loses all its
            // actions adds no line.
            if (key.empty()) continue;
            line += (line.empty() ? "" : "   ") + key + " " + a.does;
        }
        if (!line.empty()) out += "\n" + line;
    }
    return out;
}

void PauseKeyHelp::update() {
    Settings& settings = engine().system<Settings>();
    InputDevice device = engine().system<Input>().lastDevice();
    // shown_ forces the first build, since the initial version and device could already match the
    // current ones.
    if (shown_ && settings.version() == shownVersion_ && device == shownDevice_) return;
    shown_ = true;
    shownVersion_ = settings.version();
    shownDevice_ = device;
    if (Text* t = getComponent<Text>(); t && settings.hasKeys()) t->text = text(settings.keys(), device);
}

}  // namespace bl
