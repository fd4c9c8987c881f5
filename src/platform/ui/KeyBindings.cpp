/*
 * Reads key and gamepad bindings from JSON, answers which buttons a key or pad button taps, and
 * presses them. load passes the file's text to parse, which fills the lists through bind and
 * bindPad. The order of those lists carries meaning: tap tries bindings from the front, and the
 * hints show a button's first match. Changed keys travel as text: differencesFrom writes what
 * differs from the defaults, and applyDifferences lays it over another set without moving the
 * buttons in the order.
 */
#include "platform/ui/KeyBindings.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <utility>

#include "platform/content/ContentError.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/WidgetList.h"

namespace bl {

namespace {

// Pairs a text with a key for both tables below: kNamed is searched by name and may give one key
// several names, kHints is searched by key.
struct Named {
    std::string_view name;
    Key key;
};

// Names beyond the letters, digits and function keys, the device layer's first.
constexpr std::array<Named, 32> kNamed = {{
    {"Space", Key::Space},           {"Enter", Key::Enter},          {"Escape", Key::Escape},
    {"Tab", Key::Tab},               {"Backspace", Key::Backspace},  {"Left", Key::Left},
    {"Right", Key::Right},           {"Up", Key::Up},                {"Down", Key::Down},
    {"LeftShift", Key::LeftShift},   {"RightShift", Key::RightShift}, {"LeftCtrl", Key::LeftCtrl},
    {"RightCtrl", Key::RightCtrl},   {"LeftAlt", Key::LeftAlt},      {"RightAlt", Key::RightAlt},
    {"Esc", Key::Escape},            {"Return", Key::Enter},         {"LShift", Key::LeftShift},
    {"RShift", Key::RightShift},     {"LCtrl", Key::LeftCtrl},       {"RCtrl", Key::RightCtrl},
    {"LAlt", Key::LeftAlt},          {"RAlt", Key::RightAlt},        {"Shift", Key::LeftShift},
    {"Ctrl", Key::LeftCtrl},         {"Control", Key::LeftCtrl},     {"Alt", Key::LeftAlt},
    {"LeftArrow", Key::Left},        {"RightArrow", Key::Right},     {"UpArrow", Key::Up},
    {"DownArrow", Key::Down},        {"Spacebar", Key::Space},
}};

// One text per key, since hintText takes the first entry whose key matches.
constexpr std::array<Named, 15> kHints = {{
    {"Space", Key::Space},    {"Enter", Key::Enter},      {"Esc", Key::Escape},
    {"Tab", Key::Tab},        {"Bksp", Key::Backspace},   {"Left", Key::Left},
    {"Right", Key::Right},    {"Up", Key::Up},            {"Down", Key::Down},
    {"Shift", Key::LeftShift}, {"RShift", Key::RightShift}, {"Ctrl", Key::LeftCtrl},
    {"RCtrl", Key::RightCtrl}, {"Alt", Key::LeftAlt},     {"RAlt", Key::RightAlt},
}};

// Indexed by the numeric value of GamepadButton, so the texts must stay in the enum's order.
constexpr std::array<std::string_view, kGamepadButtonCount> kPadHints = {
    "A", "B", "X", "Y", "Back", "Start", "LB", "RB", "L3", "R3",
    "D-Up", "D-Down", "D-Left", "D-Right", "LT", "RT",
};

// Counts on the enum's letters, digits and function keys each being consecutive: A with 2 gives C.
Key offset(Key first, int n) { return static_cast<Key>(static_cast<int>(first) + n); }

std::string lower(std::string_view s) {
    std::string out(s);
    // The cast to unsigned char is needed because tolower is undefined for negative values, which
    // a plain char can hold for bytes beyond ASCII.
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

// "12" -> 12; -1 when `s` is not a small whole number.
int smallNumber(std::string_view s) {
    // Two digits at most, so the sum cannot overflow; a leading zero is accepted, and "05" gives
    // 5.
    if (s.empty() || s.size() > 2) return -1;
    int n = 0;
    for (char c : s) {
        if (!std::isdigit(static_cast<unsigned char>(c))) return -1;
        n = n * 10 + (c - '0');
    }
    return n;
}

}  // namespace

// Works on the lowercased name, going from letters and digits to function keys and then the table.
// "f" alone is caught as a letter, "F5" becomes F1 plus 4, and "F13" fails the range test, matches
// nothing in the table and ends as Unknown.
Key KeyBindings::keyNamed(std::string_view name) {
    std::string n = lower(name);
    if (n.size() == 1 && n[0] >= 'a' && n[0] <= 'z') return offset(Key::A, n[0] - 'a');
    if (n.size() == 1 && n[0] >= '0' && n[0] <= '9') return offset(Key::Num0, n[0] - '0');
    if (n.size() == 4 && n.starts_with("num") && std::isdigit(static_cast<unsigned char>(n[3])))
        return offset(Key::Num0, n[3] - '0');
    if (n.size() >= 2 && n[0] == 'f')
        if (int f = smallNumber(std::string_view(n).substr(1)); f >= 1 && f <= 12) return offset(Key::F1, f - 1);
    // Table names are lowercased for the comparison too, as they are written in mixed case.
    for (const Named& k : kNamed)
        if (lower(k.name) == n) return k.key;
    return Key::Unknown;
}

// Letters, digits and function keys are worked out from their distance to the first of their
// range: F1 plus 4 gives "F5". Other keys come from kHints, and one not listed there gives an
// empty text.
std::string KeyBindings::hintText(Key key) {
    int i = static_cast<int>(key);
    if (key >= Key::A && key <= Key::Z) return std::string(1, static_cast<char>('A' + (i - int(Key::A))));
    if (key >= Key::Num0 && key <= Key::Num9) return std::string(1, static_cast<char>('0' + (i - int(Key::Num0))));
    if (key >= Key::F1 && key <= Key::F12) {
        std::string name(1, 'F');
        name += std::to_string(i - int(Key::F1) + 1);
        return name;
    }
    for (const Named& k : kHints)
        if (k.key == key) return std::string(k.name);
    return "";
}

std::string KeyBindings::hintText(GamepadButton button) {
    int i = static_cast<int>(button);
    // The range check comes before the lookup, so a value outside the enum gives an empty text
    // instead of reading past the table.
    return i >= 0 && i < kGamepadButtonCount ? std::string(kPadHints[i]) : "";
}

KeyBindings KeyBindings::load(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return {};
    std::stringstream text;
    text << in.rdbuf();
    return parse(text.str(), file.string());
}

KeyBindings KeyBindings::parse(const std::string& text, const std::string& fileName) {
    // ordered_json keeps entries in the order of the file; the plain json type sorts them by key,
    // which would change which button a shared key taps first.
    nlohmann::ordered_json doc;
    try {
        doc = nlohmann::ordered_json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        throw ContentError(fileName, "", std::string("not valid JSON: ") + e.what());
    }
    if (!doc.is_object())
        throw ContentError(fileName, "", "expected an object of button names and keys: {\"btnFly\": \"F\"}");
    KeyBindings keys;
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        // Skipped before its value is looked at, so a note may have a value of whatever type.
        if (it.key() == "comment") continue;
        if (it.key() == "gamepad") {
            keys.parsePad(it.value(), fileName);
            continue;
        }
        std::string where = "/" + it.key();
        const auto& value = it.value();
        if (!value.is_string() && !value.is_array())
            throw ContentError(fileName, where, "expected the name of a key, such as \"F\", or a list of them");
        // A single name is wrapped in a list of one, so both forms go through the same loop.
        auto names = value.is_array() ? value : nlohmann::ordered_json::array({value});
        if (names.empty()) throw ContentError(fileName, where, "expected at least one key");
        for (size_t i = 0; i < names.size(); ++i) {
            // Points an error at the exact entry: the second name in a list for btnStatePlay is
            // "/btnStatePlay/1", while a single name has no index.
            std::string place = value.is_array() ? where + "/" + std::to_string(i) : where;
            if (!names[i].is_string()) throw ContentError(fileName, place, "expected the name of a key, such as \"F\"");
            std::string name = names[i].get<std::string>();
            Key key = keyNamed(name);
            if (key == Key::Unknown) throw ContentError(fileName, place, "unknown key \"" + name + "\"");
            keys.bind(it.key(), key);
        }
    }
    return keys;
}

// Follows the same pattern as parse for the nested object, except that "focusFirst" is a list of
// button names rather than a binding. It adds to the members of the object parse is building.
void KeyBindings::parsePad(const nlohmann::ordered_json& pad, const std::string& fileName) {
    if (!pad.is_object())
        throw ContentError(fileName, "/gamepad", "expected an object of button names and pad buttons: {\"btnFly\": \"A\"}");
    for (auto it = pad.begin(); it != pad.end(); ++it) {
        if (it.key() == "comment") continue;
        std::string where = "/gamepad/" + it.key();
        const auto& value = it.value();
        if (it.key() == "focusFirst") {
            if (!value.is_array()) throw ContentError(fileName, where, "expected a list of button names");
            for (size_t i = 0; i < value.size(); ++i) {
                if (!value[i].is_string()) throw ContentError(fileName, where + "/" + std::to_string(i), "expected a button name");
                focusFirst_.push_back(value[i].get<std::string>());
            }
            continue;
        }
        auto names = value.is_array() ? value : nlohmann::ordered_json::array({value});
        if (names.empty()) throw ContentError(fileName, where, "expected at least one pad button");
        for (size_t i = 0; i < names.size(); ++i) {
            std::string place = value.is_array() ? where + "/" + std::to_string(i) : where;
            if (!names[i].is_string())
                throw ContentError(fileName, place, "expected the name of a pad button, such as \"A\" or \"RB\"");
            std::string name = names[i].get<std::string>();
            GamepadButton b;
            // b has no value until the lookup succeeds, so it must not be read before this test.
            if (!gamepadButtonFromName(name, b)) throw ContentError(fileName, place, "unknown pad button \"" + name + "\"");
            bindPad(it.key(), b);
        }
    }
}

// Tests the prefix alone, so an on-screen button whose name starts with either word is never
// tapped by its key.
bool KeyBindings::isAxisName(std::string_view name) {
    return name.starts_with("Horizontal") || name.starts_with("Vertical");
}

Key KeyBindings::keyOf(std::string_view button) const {
    for (const Binding& b : bindings_)
        if (b.button == button) return b.key;
    return Key::Unknown;
}

// Changes keys in place, so the buttons keep their order. With F on btnFly and P on btnStatePlay,
// swapping F and P exchanges the two.
void KeyBindings::swapKeys(Key a, Key b) {
    if (a == b || a == Key::Unknown || b == Key::Unknown) return;
    for (Binding& binding : bindings_) {
        // The else is essential: without it a binding just changed from a to b would be changed
        // straight back.
        if (binding.key == a) binding.key = b;
        else if (binding.key == b) binding.key = a;
    }
}

namespace {

// The keys of `button` in order, as "F,Escape".
std::string keysText(const std::vector<KeyBindings::Binding>& bindings, const std::string& button) {
    // Order counts here: the same keys in another order give another text, and so count as a
    // difference, because the first key is the one shown as the hint.
    std::string out;
    for (const KeyBindings::Binding& b : bindings) {
        if (b.button != button) continue;
        if (!out.empty()) out += ',';
        out += keyName(b.key);
    }
    return out;
}

// Empty parts are dropped, so "a;;b" gives two parts and an empty text gives none.
std::vector<std::string> split(const std::string& text, char by) {
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(text);
    while (std::getline(in, part, by))
        if (!part.empty()) parts.push_back(part);
    return parts;
}

}  // namespace

// If btnFly has F in the defaults and G here, the result is "btnFly=G"; buttons with equal key
// texts are left out. The walk goes over the defaults, so a button bound only here is not written.
std::string KeyBindings::differencesFrom(const KeyBindings& defaults) const {
    std::string out;
    std::vector<std::string> seen;
    for (const Binding& d : defaults.bindings_) {
        // A button with several keys has several bindings, but is compared and written once.
        if (std::find(seen.begin(), seen.end(), d.button) != seen.end()) continue;
        seen.push_back(d.button);
        std::string mine = keysText(bindings_, d.button);
        if (mine == keysText(defaults.bindings_, d.button)) continue;
        if (!out.empty()) out += ';';
        out += d.button;
        out += '=';
        out += mine;
    }
    return out;
}

// Entries are handled one by one, and one without "=" is skipped. Names are read with keyFromName,
// the counterpart of the keyName used for writing, not with the looser keyNamed.
void KeyBindings::applyDifferences(const std::string& differences) {
    for (const std::string& entry : split(differences, ';')) {
        auto eq = entry.find('=');
        if (eq == std::string::npos) continue;
        std::string button = entry.substr(0, eq);
        std::vector<Key> keys;
        for (const std::string& name : split(entry.substr(eq + 1), ','))
            if (Key k = keyFromName(name); k != Key::Unknown) keys.push_back(k);
        // Checked before anything is erased, so an entry with no usable key leaves the button's
        // bindings as they are. It also guarantees that the search below finds a binding.
        if (keys.empty() || !bound(button)) continue;
        // The button keeps its place in the file's order: its first binding takes the new keys.
        auto first = std::find_if(bindings_.begin(), bindings_.end(), [&](const Binding& b) { return b.button == button; });
        // Kept as an index because erasing invalidates the iterator. No binding of this button
        // lies before it, so the index still marks the right place afterwards.
        size_t at = static_cast<size_t>(first - bindings_.begin());
        std::erase_if(bindings_, [&](const Binding& b) { return b.button == button; });
        // Adding i keeps the keys in the order written. With bindings a:F, b:G, b:H, c:J, the
        // entry "b=K,L" gives a:F, b:K, b:L, c:J.
        for (size_t i = 0; i < keys.size(); ++i)
            bindings_.insert(bindings_.begin() + static_cast<std::ptrdiff_t>(at + i), Binding{button, keys[i]});
    }
}

// Compares the pair, so one button may have several pad buttons and one pad button several
// buttons.
void KeyBindings::bindPad(std::string button, GamepadButton pad) {
    bool known = std::any_of(padBindings_.begin(), padBindings_.end(),
                             [&](const PadBinding& b) { return b.button == button && b.pad == pad; });
    if (!known) padBindings_.push_back({std::move(button), pad});
}

std::vector<std::string> KeyBindings::buttonsFor(GamepadButton pad) const {
    std::vector<std::string> out;
    for (const PadBinding& b : padBindings_)
        if (b.pad == pad) out.push_back(b.button);
    return out;
}

std::string KeyBindings::hintFor(std::string_view button, InputDevice device) const {
    // Touch takes this path as well, and so gets the keyboard's hint.
    if (device != InputDevice::Gamepad) return hintFor(button);
    for (const PadBinding& b : padBindings_)
        if (b.button == button) return hintText(b.pad);
    return "";
}

// The duplicate test must run before button is moved into the list. Unknown is never added, so it
// can serve keyOf as the answer for no key.
void KeyBindings::bind(std::string button, Key key) {
    bool known = std::any_of(bindings_.begin(), bindings_.end(),
                             [&](const Binding& b) { return b.button == button && b.key == key; });
    if (key == Key::Unknown || known) return;
    bindings_.push_back({std::move(button), key});
}

bool KeyBindings::bound(std::string_view button) const {
    return std::any_of(bindings_.begin(), bindings_.end(), [&](const Binding& b) { return b.button == button; });
}

std::vector<std::string> KeyBindings::buttonsFor(Key key) const {
    std::vector<std::string> out;
    for (const Binding& b : bindings_)
        if (b.key == key) out.push_back(b.button);
    return out;
}

// Goes through the bindings in order and stops at the first click that succeeds; a button that is
// covered or refuses the click lets the next one sharing the key have its turn.
std::string KeyBindings::tap(Engine& engine, Key key) const {
    // A button drawn under a screen that catches the pointer is not pressed by its key either:
    // Enter on the SETTINGS screen must not press GO ON on the pause screen under it.
    std::vector<HudItem> items = WidgetList::collect(engine, {1280, 720});
    // Several items may share a name: one uncovered item is enough to let the key through. A name
    // with no button item counts as not covered, which leaves the decision to clickButton.
    auto covered = [&](const std::string& button) {
        bool underAScreen = false;
        for (const HudItem& item : items) {
            if (item.kind != HudItem::Kind::Button || !item.object || item.object->name() != button) continue;
            if (!item.covered) return false;
            underAScreen = true;
        }
        return underAScreen;
    };
    // clickButton stands last in the condition because it acts: the axis and cover tests must have
    // passed before it runs.
    for (const Binding& b : bindings_)
        if (b.key == key && !isAxisName(b.button) && !covered(b.button) && clickButton(engine, b.button)) return b.button;
    return {};
}

std::string KeyBindings::hintFor(std::string_view button) const {
    for (const Binding& b : bindings_)
        if (b.button == button) return hintText(b.key);
    return "";
}

}  // namespace bl
