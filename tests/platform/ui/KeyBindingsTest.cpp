/*
 * Tests the table that ties keys and pad buttons to on-screen buttons by name. Bindings come from
 * JSON text or from single bind calls, and are then asked both ways: which buttons a key taps, and
 * which hint a button shows. The order in the file matters in both directions, as it sets which
 * button is tried first and which key is shown. A malformed file is reported as a ContentError
 * that points at the entry. The last test runs a key tap against real widgets.
 */
#include <gtest/gtest.h>

#include "platform/content/ContentError.h"
#include "platform/core/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/KeyBindings.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/Widgets.h"

using namespace bl;

namespace {

// Gives an empty string when the text parses without error, so a case that wrongly succeeds can't
// match its expected message.
std::string parseError(const std::string& text) {
    try {
        KeyBindings::parse(text, "assets/keys.json");
    } catch (const ContentError& e) {
        return e.what();
    }
    return "";
}

}  // namespace

TEST(KeyBindings, KeyNamesAreReadInEveryUsualSpellingWithoutCase) {
    struct Case {
        const char* name;
        Key key;
    };
    // A bare "Shift" means the left one, and a digit may be written with or without "Num". The
    // last two rows hold names that must match nothing: function keys outside F1 to F12, a
    // misspelling, a prefix without its digit and two letters together.
    const Case cases[] = {
        {"F", Key::F},          {"f", Key::F},           {"Space", Key::Space},      {"SPACE", Key::Space},
        {"LShift", Key::LeftShift}, {"LeftShift", Key::LeftShift}, {"Shift", Key::LeftShift},
        {"RCtrl", Key::RightCtrl}, {"Esc", Key::Escape},  {"Escape", Key::Escape},    {"Return", Key::Enter},
        {"1", Key::Num1},       {"Num0", Key::Num0},     {"F1", Key::F1},            {"f12", Key::F12},
        {"Left", Key::Left},    {"UpArrow", Key::Up},
        {"", Key::Unknown},     {"F13", Key::Unknown},   {"F0", Key::Unknown},       {"Shiftt", Key::Unknown},
        {"Num", Key::Unknown},  {"AB", Key::Unknown},
    };
    // The quotes keep the empty name visible in a failure message.
    for (const Case& c : cases) EXPECT_EQ(KeyBindings::keyNamed(c.name), c.key) << '"' << c.name << '"';
}

TEST(KeyBindings, ButtonsShowShortKeyNames) {
    EXPECT_EQ(KeyBindings::hintText(Key::F), "F");
    EXPECT_EQ(KeyBindings::hintText(Key::LeftShift), "Shift");
    EXPECT_EQ(KeyBindings::hintText(Key::Escape), "Esc");
    EXPECT_EQ(KeyBindings::hintText(Key::Num7), "7");
    EXPECT_EQ(KeyBindings::hintText(Key::F10), "F10");
    // An empty text stands for no hint at all.
    EXPECT_EQ(KeyBindings::hintText(Key::Unknown), "");
}

TEST(KeyBindings, AFileBindsButtonsByNameAndAKeyTapsItsButtonsInFileOrder) {
    // A value may be one key or a list of them, and "comment" is not taken for a button.
    KeyBindings keys = KeyBindings::parse(
        R"({"comment": "ignored", "btnStatePlay": ["P", "Escape"], "btnFly": "F", "btnChangeState_Pause": "esc"})",
        "keys.json");
    // btnStatePlay comes first because its entry does, even though Escape is only its second key.
    EXPECT_EQ(keys.buttonsFor(Key::Escape), (std::vector<std::string>{"btnStatePlay", "btnChangeState_Pause"}));
    EXPECT_EQ(keys.buttonsFor(Key::F), std::vector<std::string>{"btnFly"});
    EXPECT_TRUE(keys.buttonsFor(Key::G).empty());
    // With several keys bound, the first one listed is the one shown.
    EXPECT_EQ(keys.hintFor("btnStatePlay"), "P");
    EXPECT_EQ(keys.hintFor("btnFly"), "F");
    EXPECT_EQ(keys.hintFor("btnGrnd"), "");
    EXPECT_FALSE(keys.bound("comment"));
}

TEST(KeyBindings, BindingTheSameButtonAndKeyAgainAddsNothing) {
    KeyBindings keys;
    keys.bind("btnFly", Key::F);
    keys.bind("btnFly", Key::F);
    // An unknown key is dropped as well, so the count stays at one.
    keys.bind("btnFly", Key::Unknown);
    EXPECT_EQ(keys.bindings().size(), 1u);
}

TEST(KeyBindings, ABrokenFileNamesTheFileAndTheEntry) {
    struct Case {
        const char* text;
        const char* message;
    };
    // The path after the file name leads to the faulty value. List positions count from 0, so the
    // 2 in ["F", 2] is /btnFly/1. Faults of the whole document have no path, and those in the pad
    // section start with /gamepad.
    const Case cases[] = {
        {R"({"btnFly": "Fx"})", "assets/keys.json: /btnFly: unknown key \"Fx\""},
        {R"({"btnFly": 6})", "assets/keys.json: /btnFly: expected the name of a key"},
        {R"({"btnFly": ["F", 2]})", "assets/keys.json: /btnFly/1: expected the name of a key"},
        {R"({"btnFly": []})", "assets/keys.json: /btnFly: expected at least one key"},
        {R"(["F"])", "assets/keys.json: expected an object of button names and keys"},
        {R"({"btnFly": "F",})", "assets/keys.json: not valid JSON"},
        {R"({"gamepad": "A"})", "assets/keys.json: /gamepad: expected an object of button names and pad buttons"},
        {R"({"gamepad": {"btnFly": "Z"}})", "assets/keys.json: /gamepad/btnFly: unknown pad button \"Z\""},
        {R"({"gamepad": {"btnFly": ["A", 1]}})", "assets/keys.json: /gamepad/btnFly/1: expected the name of a pad button"},
        {R"({"gamepad": {"focusFirst": "btnFly"}})", "assets/keys.json: /gamepad/focusFirst: expected a list of button names"},
    };
    for (const Case& c : cases) {
        std::string error = parseError(c.text);
        // Only a part of the text has to match, so the error may say more around it.
        EXPECT_NE(error.find(c.message), std::string::npos) << c.text << " -> " << error;
    }
}

TEST(KeyBindings, AMissingFileBindsNothing) {
    // A missing file is no error: an exception here would fail the test.
    KeyBindings keys = KeyBindings::load("/nonexistent/keys.json");
    EXPECT_TRUE(keys.bindings().empty());
}

TEST(KeyBindings, TheGamepadSectionBindsPadButtonsShownWhenThePadWasUsedLast) {
    // btnFly is bound in both sections, which are kept apart: the outer entries are keys and those
    // under "gamepad" are pad buttons. There "focusFirst" is a list of button names, not a
    // binding.
    KeyBindings keys = KeyBindings::parse(
        R"({"btnFly": "F", "btnStatePlay": "P",
            "gamepad": {"comment": "", "btnSaveTutor": "a", "btnFly": "A", "btnPlayerTurbo": "RB", "btnDown": "LeftTrigger",
                        "btnStatePlay": ["Start", "B"], "btnGetAlly": "DPadUp", "focusFirst": ["btnSaveTutor"]}})",
        "keys.json");
    // "a" and "A" name the same pad button, so both entries land on it in file order.
    EXPECT_EQ(keys.buttonsFor(GamepadButton::A), (std::vector<std::string>{"btnSaveTutor", "btnFly"}));
    EXPECT_EQ(keys.buttonsFor(GamepadButton::B), (std::vector<std::string>{"btnStatePlay"}));
    EXPECT_EQ(keys.focusFirst(), (std::vector<std::string>{"btnSaveTutor"}));
    struct Case {
        const char* button;
        InputDevice device;
        const char* hint;
    };
    // Pad names are shortened for display, so LeftTrigger reads LT. Touch gets the keyboard's hint
    // here. A button bound on one device only has an empty hint on the other.
    const Case cases[] = {
        {"btnFly", InputDevice::Keyboard, "F"},       {"btnFly", InputDevice::Gamepad, "A"},
        {"btnFly", InputDevice::Touch, "F"},          {"btnPlayerTurbo", InputDevice::Gamepad, "RB"},
        {"btnDown", InputDevice::Gamepad, "LT"},      {"btnStatePlay", InputDevice::Gamepad, "Start"},
        {"btnGetAlly", InputDevice::Gamepad, "D-Up"}, {"btnPlayerTurbo", InputDevice::Keyboard, ""},
        {"btnGrnd", InputDevice::Gamepad, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(keys.hintFor(c.button, c.device), c.hint) << c.button;
}

TEST(KeyBindings, PadButtonsAreNamedAsSDLNamesThemOrByTheirShortForms) {
    struct Case {
        const char* name;
        bool known;
        GamepadButton button;
    };
    // In the rows that aren't known the button is a mere filler and is not compared.
    const Case cases[] = {
        {"A", true, GamepadButton::A},           {"start", true, GamepadButton::Start},
        {"LB", true, GamepadButton::LeftShoulder}, {"RightShoulder", true, GamepadButton::RightShoulder},
        {"rt", true, GamepadButton::RightTrigger}, {"L3", true, GamepadButton::LeftStick},
        {"Select", true, GamepadButton::Back},   {"DPadLeft", true, GamepadButton::DPadLeft},
        {"", false, GamepadButton::A},           {"Guide", false, GamepadButton::A},
        {"AA", false, GamepadButton::A},
    };
    for (const Case& c : cases) {
        GamepadButton b = GamepadButton::A;
        EXPECT_EQ(gamepadButtonFromName(c.name, b), c.known) << c.name;
        if (c.known) {
            EXPECT_EQ(b, c.button) << c.name;
            GamepadButton back = GamepadButton::A;
            // Many spellings lead to one button, "rt" to RightTrigger for one, so what must
            // survive the round trip is the button, not the spelling.
            EXPECT_TRUE(gamepadButtonFromName(gamepadButtonName(b), back));
            EXPECT_EQ(back, b) << "a name reads back";
        }
    }
}

// A key presses only what a pointer could: a button under a screen that catches the pointer is
// passed over for the next one bound to the key.
TEST(KeyBindings, AKeyPassesOverAButtonUnderAScreenThatCatchesThePointer) {
    struct Case {
        const char* name;
        bool screenShown, screenCatches, buttonOnTheScreen;
        const char* tapped;
    };
    const Case cases[] = {
        {"no screen", false, true, false, "btnResume"},
        {"a screen over it", true, true, false, "btnBack"},
        {"a see-through screen over it", true, false, false, "btnResume"},
        {"the screen's own button", true, true, true, "btnResume"},
    };
    // Both buttons share the key and btnResume is listed first, so btnBack is tapped only when
    // btnResume can't be.
    KeyBindings keys = KeyBindings::parse(R"({"btnResume": "Enter", "btnBack": "Enter"})", "keys.json");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new engine for each case, so no widgets are left over from the one before.
        Engine engine;
        auto button = [&](const char* name, GameObject* parent) {
            GameObject& o = engine.createObject(name, parent);
            o.addComponent<UiRect>().size = {200, 60};
            o.addComponent<Button>();
        };
        // Drawn in the order made: a button made before the screen lies under it.
        if (!c.buttonOnTheScreen) button("btnResume", nullptr);
        GameObject& screen = engine.createObject("screenSettings");
        screen.addComponent<UiRect>().size = {1280, 720};
        screen.addComponent<Image>().raycastTarget = c.screenCatches;
        // Hiding the screen hides btnBack with it, as its child.
        screen.setActive(c.screenShown);
        // A child is drawn after its parent, so here the button lies on top of the screen and
        // stays in reach.
        if (c.buttonOnTheScreen) button("btnResume", &screen);
        button("btnBack", &screen);
        EXPECT_EQ(keys.tap(engine, Key::Enter), c.tapped);
    }
}
