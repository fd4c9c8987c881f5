/*
 * Checks the SETTINGS screen at two levels: first on a small screen made in code, then in the
 * shipped scenes with their real buttons and keys. SettingsScreen's methods change the values held
 * by the engine's Settings, and the labels follow on the next tick, so tests tick before reading
 * them. One test reads the save file through its own database connection to learn when settings
 * reach the disk. The last ones cover the reset question and the pause screens, where a covered
 * page must not react.
 */
#include <sqlite3.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "TempDir.h"
#include "app/GameSetup.h"
#include "flow/GameManager.h"
#include "flow/SettingsScreen.h"
#include "platform/app/Runner.h"
#include "platform/content/JsonContent.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/settings/Settings.h"
#include "platform/storage/SaveKeeper.h"
#include "platform/storage/SavedValues.h"
#include "platform/ui/Button.h"
#include "platform/ui/FocusNavigator.h"
#include "platform/ui/WidgetList.h"
#include "platform/ui/Widgets.h"

using namespace bl;

namespace {

// The screen's object with the two pages and a few of its widgets, as the template has them.
struct SettingsScreenTest : testing::Test {
    Engine engine;
    SettingsScreen* screen = nullptr;

    void SetUp() override {
        GameObject& root = engine.createObject("Settings");
        screen = &root.addComponent<SettingsScreen>();
        GameObject& page = engine.createObject("screenSettings", &root);
        // The page starts hidden, as it does in the game, and ShowSettings() brings it up.
        page.setActive(false);
        GameObject& game = engine.createObject("pageGame", &page);
        // Widgets are tied to settings by name: the part after value_, btnToggle_ or btnRebind_
        // says which setting or key they show. Renaming one cuts it off from its setting.
        engine.createObject("value_volume", &game).addComponent<Text>();
        engine.createObject("value_quality", &game).addComponent<Text>();
        engine.createObject("btnToggle_sound", &game).addComponent<Button>();
        GameObject& keys = engine.createObject("pageKeys", &page);
        engine.createObject("btnRebind_btnFly", &keys).addComponent<Button>();
        // With a known default of F for flying, the key button has something fixed to show and the
        // tests need no asset file.
        engine.system<Settings>().setDefaultKeys(KeyBindings::parse(R"({"btnFly": "F"})", "keys.json"));
    }
    Settings::Values values() { return engine.system<Settings>().values(); }
    // Gives the text a player would read on a widget: that of its Text, or else the label of its
    // Button. The name must be one of the objects made in SetUp.
    std::string shown(const char* object) {
        // A frame has to pass first, since the labels are brought up to date by the tick and not
        // by the call that changed the value.
        engine.tick(0.025);
        GameObject* o = engine.find(object);
        if (Text* t = o->getComponent<Text>()) return t->text;
        return o->getComponent<Button>()->label;
    }
};

// What another program reads from the save folder's file: the value of `key` as text, or "".
std::string storedText(const std::filesystem::path& dir, const std::string& key) {
    sqlite3* db = nullptr;
    std::string out;
    std::string file = (dir / "saved-values.sqlite3").string();
    // Read-only mode also keeps SQLite from creating the file if it isn't there yet, so that
    // asking leaves no trace.
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT value FROM saved_values WHERE key = ?", -1, &st, nullptr) == SQLITE_OK) {
            // Parameters are numbered from 1. SQLITE_TRANSIENT makes SQLite take its own copy of
            // the key.
            sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
            // The text belongs to the statement and is gone after the finalize below, so it is
            // copied into the string here.
            if (sqlite3_step(st) == SQLITE_ROW) out = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        }
        // Finalizing a null statement does nothing, so this also serves when the prepare failed.
        sqlite3_finalize(st);
    }
    // The handle is closed after a failed open too, as SQLite usually gives one out even then.
    sqlite3_close(db);
    return out;
}

}  // namespace

// The values must land on exact tenths, since repeated float steps could otherwise drift and show
// as 69% or leave a small rest above zero.
TEST_F(SettingsScreenTest, StepsLandOnRoundValuesAndStopAtTheEnds) {
    screen->ShowSettings();
    for (int i = 0; i < 3; ++i) screen->Lower("volume");
    // Three steps of 0.1 down from the full volume of 1.
    EXPECT_FLOAT_EQ(values().volume, 0.7f);
    EXPECT_EQ(shown("value_volume"), "70%");
    // Seven of these twelve steps reach zero from 0.7, and the other five must stay there rather
    // than go negative.
    for (int i = 0; i < 12; ++i) screen->Lower("volume");
    EXPECT_EQ(shown("value_volume"), "0%");
    screen->Raise("camera");
    EXPECT_FLOAT_EQ(values().cameraDistance, 1.1f);
    for (int i = 0; i < 3; ++i) screen->Lower("renderScale");
    // Three steps down end at 0.5, the lower limit for this setting, which unlike the volume can't
    // reach zero.
    EXPECT_FLOAT_EQ(values().renderScale, 0.5f);
}

// The preset name is worked out from the single values, so changing one of them by hand can make
// it CUSTOM. From there Raise goes to HIGH, without passing through the presets in between.
TEST_F(SettingsScreenTest, QualityStepsThroughItsPresetsAndAMixGoesToTheNearestEnd) {
    screen->ShowSettings();
    EXPECT_EQ(shown("value_quality"), "HIGH");
    screen->Lower("quality");
    EXPECT_EQ(shown("value_quality"), "MEDIUM");
    screen->Lower("quality");
    // One step more than there are presets below HIGH, to show that LOW is the end.
    screen->Lower("quality");
    EXPECT_EQ(shown("value_quality"), "LOW");
    EXPECT_FALSE(values().outskirts);
    // LOW has the outskirts off; turning them on gives a mix that matches none of the presets.
    screen->Toggle("outskirts");
    EXPECT_EQ(shown("value_quality"), "CUSTOM");
    screen->Raise("quality");
    EXPECT_EQ(shown("value_quality"), "HIGH");
}

// Rebind works as a switch: the first tap on a key button starts waiting for a key and a second
// tap on it stops the wait, leaving the binding as it was.
TEST_F(SettingsScreenTest, SwitchesShowOnAndOffAndAKeyButtonShowsItsKeyOrTheWait) {
    screen->ShowSettings();
    EXPECT_EQ(shown("btnToggle_sound"), "ON");
    screen->Toggle("sound");
    // The setting is stored the other way round from its label: sound OFF means muted is true.
    EXPECT_TRUE(values().muted);
    EXPECT_EQ(shown("btnToggle_sound"), "OFF");
    screen->ShowPage("keys");
    EXPECT_EQ(shown("btnRebind_btnFly"), "F");
    screen->Rebind("btnFly");
    EXPECT_EQ(shown("btnRebind_btnFly"), "PRESS A KEY");
    screen->Rebind("btnFly");
    EXPECT_EQ(shown("btnRebind_btnFly"), "F") << "a second tap stops waiting";
    // The wait is started once more so that closing the screen has one to give up. If it went on,
    // the next key pressed in the game would be taken as the new binding.
    screen->Rebind("btnFly");
    screen->HideSettings();
    EXPECT_EQ(engine.system<Settings>().capturing(), "") << "closing gives up the wait";
}

// LevelRestart spares keys by GameManager's prefix while Settings writes them under its own. The
// two constants are declared apart, and if they differed, starting over would erase the player's
// settings. The characters are compared, not the pointers.
TEST(SettingsPrefix, StartingOverSparesTheKeysTheSettingsAreKeptUnder) {
    EXPECT_STREQ(GameManager::kSettingsPrefix, Settings::kPrefix);
}

// Leaving the screen puts the settings on disk: a crash later in the level keeps them.
TEST(SettingsScreenSave, ClosingTheScreenWritesTheSettingsToTheFile) {
    // Declared outside the block below, so the folder outlives the engine that has its store in
    // it.
    bl::test::TempDir temp("bl-settings-save");
    const std::filesystem::path& dir = temp.path();
    {
        Engine engine;
        engine.system<SaveKeeper>().setValues(SavedValues::open(dir));
        GameObject& root = engine.createObject("Settings");
        auto& screen = root.addComponent<SettingsScreen>();
        engine.createObject("screenSettings", &root).setActive(false);
        screen.ShowSettings();
        screen.Toggle("sound");
        screen.Lower("volume");
        // The sound is already off in memory at this point, but its key is not in the file, so the
        // steps of a slider cost no write each.
        EXPECT_EQ(storedText(dir, Settings::kMuted), "") << "nothing is written while the screen is open";
        screen.HideSettings();
        EXPECT_EQ(storedText(dir, Settings::kMuted), "1");
        // Only the first three characters are compared, because the text of a stored float may
        // have more digits after 0.9.
        EXPECT_EQ(storedText(dir, Settings::kVolume).substr(0, 3), "0.9");
    }
}

namespace {

// The menu as shipped, with its SETTINGS screen open and the player's own volume and key.
struct ShippedSettings : testing::Test {
    Runner runner;
    Engine engine;
    SettingsScreen* screen = nullptr;

    ShippedSettings() {
        // The component types are registered before the menu is loaded, as the scene is built from
        // them.
        registerGame(runner);
        engine.setContent(std::make_unique<JsonContent>(BIRDLANDS_SOURCE_ASSETS, runner.registry()));
        engine.system<Settings>().setDefaultKeys(KeyBindings::load(std::string(BIRDLANDS_SOURCE_ASSETS) + "/keys.json"));
        engine.loadSceneNow("menu");
        engine.tick(1.0 / 40);
        // The screen is looked up by its type after the first tick, when the menu's objects exist.
        screen = engine.findObjectOfType<SettingsScreen>();
        screen->ShowSettings();
        screen->Lower("volume");
        engine.system<Settings>().rebind("btnFly", Key::K);
    }
    Settings& settings() { return engine.system<Settings>(); }
    // Looks at the whole chain of parents: an object that is switched on inside a hidden page
    // doesn't count as shown. An unknown name gives false.
    bool shown(const char* name) {
        GameObject* o = engine.find(name);
        return o && o->activeInHierarchy();
    }
    // The buttons a pointer could press now, as the window sees them at 1280 x 720.
    std::vector<HudItem> items() { return WidgetList::collect(engine, {1280, 720}); }
};

}  // namespace

// RESET asks first; only YES puts the settings back, and every way to answer closes the question
// and leaves the SETTINGS screen open.
TEST_F(ShippedSettings, ResetAsksFirstAndOnlyYesPutsTheDefaultsBack) {
    // The ways to answer cover keys, the pad and the pointer. Escape counts as NO, and so does a
    // press of the pad's A before the focus has been moved.
    enum class Answer { KeyY, KeyN, KeyEscape, PadAOnTheFirstFocus, ClickYes, ClickNo };
    struct Case {
        const char* name;
        Answer answer;
        bool reset;
    };
    const Case cases[] = {
        {"key Y", Answer::KeyY, true},          {"key N", Answer::KeyN, false},
        {"key Escape", Answer::KeyEscape, false}, {"pad A where the focus starts", Answer::PadAOnTheFirstFocus, false},
        {"YES", Answer::ClickYes, true},          {"NO", Answer::ClickNo, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a volume of 0.5 and flying on K. The defaults are 1.0 and F, so a
        // reset and a cancel can't be mistaken for each other, and the answer before leaves
        // nothing behind.
        settings().set(Settings::Values{.volume = 0.5f});
        settings().rebind("btnFly", Key::K);
        ASSERT_TRUE(clickButton(engine, "btnAskResetAll"));
        engine.tick(1.0 / 40);
        EXPECT_TRUE(shown("screenResetAll")) << "the question is shown";
        EXPECT_FLOAT_EQ(settings().values().volume, 0.5f) << "nothing is reset on the first tap";
        switch (c.answer) {
            case Answer::KeyY: settings().keys().tap(engine, Key::Y); break;
            case Answer::KeyN: settings().keys().tap(engine, Key::N); break;
            case Answer::KeyEscape: settings().keys().tap(engine, Key::Escape); break;
            case Answer::PadAOnTheFirstFocus: {
                std::vector<HudItem> now = items();
                // A new navigator has no focus yet, so its first update shows where the pad would
                // start. focusFirst() supplies the wish to start on NO, which keeps a hasty press
                // from resetting everything.
                FocusNavigator focus;
                int at = focus.update(now, settings().keys().focusFirst());
                ASSERT_GE(at, 0);
                EXPECT_EQ(now[at].object->name(), "btnCancelResetAll") << "NO takes the pad's focus first";
                // Stands in for the press of A, which clicks the focused item.
                WidgetList::click(now[at]);
                break;
            }
            case Answer::ClickYes: clickButton(engine, "btnResetAll"); break;
            case Answer::ClickNo: clickButton(engine, "btnCancelResetAll"); break;
        }
        engine.tick(1.0 / 40);
        EXPECT_FALSE(shown("screenResetAll")) << "the answer closes the question";
        EXPECT_TRUE(shown("screenSettings")) << "and only the question";
        EXPECT_FLOAT_EQ(settings().values().volume, c.reset ? 1.0f : 0.5f);
        // The key goes back with the volume, so YES covers the bindings as well as the plain
        // values.
        EXPECT_EQ(settings().keys().keyOf("btnFly"), c.reset ? Key::F : Key::K);
    }
}

// While the question is open the page under it takes no tap, by pointer, pad or key.
TEST_F(ShippedSettings, TheQuestionCoversThePageUnderIt) {
    clickButton(engine, "btnAskResetAll");
    engine.tick(1.0 / 40);
    for (const HudItem& item : items()) {
        if (item.kind == HudItem::Kind::Button && FocusNavigator::canTakeFocus(item)) {
            EXPECT_TRUE(item.object->transform().isChildOf(engine.find("screenResetAll")->transform()))
                << item.object->name() << " can be pressed under the question";
        }
    }
}

// Both pause screens, the game's and the driving level's, open the same SETTINGS screen, and BACK
// (or Escape) comes back to the pause.
TEST(PauseSettings, EachPauseScreenOpensTheSettingsAndComesBackToThePause) {
    for (const char* scene : {"game", "drivingLevel"}) {
        SCOPED_TRACE(scene);
        Runner runner;
        Engine engine;
        registerGame(runner);
        engine.setContent(std::make_unique<JsonContent>(BIRDLANDS_SOURCE_ASSETS, runner.registry()));
        engine.system<Settings>().setDefaultKeys(KeyBindings::load(std::string(BIRDLANDS_SOURCE_ASSETS) + "/keys.json"));
        engine.loadSceneNow(scene);
        engine.tick(1.0 / 40);
        GameObject* pause = nullptr;
        for (GameObject* o : engine.allObjects()) {
            if (o->name() == "screenPause") pause = o;
            // The other screens are switched off, so that the pause is judged alone and their
            // buttons don't get in the way.
            for (const char* other : {"screenGame", "screenTut", "screenTutor", "screenWin", "screenLose"})
                if (o->name() == other) o->setActive(false);
        }
        ASSERT_NE(pause, nullptr);
        pause->setActive(true);
        engine.tick(1.0 / 40);

        // The pause's buttons, SETTINGS among them, stay in the window and clear of each other.
        for (Vec2 size : {Vec2{1280, 720}, Vec2{800, 600}, Vec2{1000, 700}, Vec2{480, 720}, Vec2{2532, 1170}, Vec2{1170, 2532}}) {
            std::vector<HudItem> shown;
            for (const HudItem& item : WidgetList::collect(engine, size))
                if (item.kind == HudItem::Kind::Button && item.object->transform().isChildOf(pause->transform())) shown.push_back(item);
            // Also keeps the loops below from passing on an empty list, which would satisfy them
            // without a single check.
            EXPECT_TRUE(std::any_of(shown.begin(), shown.end(), [](const HudItem& i) { return i.object->name() == "btnShowSettings"; }));
            for (size_t i = 0; i < shown.size(); ++i) {
                const HudItem& a = shown[i];
                EXPECT_TRUE(a.x >= 0 && a.y >= 0 && a.x + a.w <= size.x && a.y + a.h <= size.y) << a.object->name() << " at " << size.x << "x" << size.y;
                // Starting at i + 1 looks at each pair once and never compares a button with
                // itself.
                for (size_t j = i + 1; j < shown.size(); ++j) {
                    const HudItem& b = shown[j];
                    // Two rectangles overlap only if they cross in both x and y. The comparisons
                    // are strict, so buttons that just touch are accepted: one ending at x = 100
                    // and the next starting there do not overlap.
                    EXPECT_FALSE(a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h)
                        << a.object->name() << " overlaps " << b.object->name() << " at " << size.x << "x" << size.y;
                }
            }
        }

        GameObject* settings = nullptr;
        for (GameObject* o : engine.allObjects())
            if (o->name() == "screenSettings") settings = o;
        ASSERT_NE(settings, nullptr);
        ASSERT_TRUE(clickButton(engine, "btnShowSettings"));
        engine.tick(1.0 / 40);
        EXPECT_TRUE(settings->activeInHierarchy());
        for (const HudItem& item : WidgetList::collect(engine, {1280, 720})) {
            if (item.kind == HudItem::Kind::Button && item.object->transform().isChildOf(pause->transform())) {
                // The pause stays active beneath the settings and its buttons may still be listed,
                // so they have to be refused one by one.
                EXPECT_FALSE(FocusNavigator::canTakeFocus(item)) << item.object->name() << " can be pressed under the settings";
            }
        }
        // Enter is tried before Escape, while the settings are still open above the pause.
        engine.system<Settings>().keys().tap(engine, Key::Enter);
        engine.tick(1.0 / 40);
        EXPECT_TRUE(settings->activeInHierarchy() && pause->activeInHierarchy()) << "Enter presses nothing under the settings";
        // One Escape must close just the top screen; if the pause took the same key press, the
        // game would resume behind the player's back.
        engine.system<Settings>().keys().tap(engine, Key::Escape);
        engine.tick(1.0 / 40);
        EXPECT_FALSE(settings->activeInHierarchy()) << "Escape closes the settings";
        EXPECT_TRUE(pause->activeInHierarchy()) << "and only the settings";
    }
}

// The pause screen's key help follows the keys as bound now, and the pad's buttons while the pad
// was used last.
TEST(PauseKeyHelp, TheHelpShowsTheKeysAsBoundOrThePadsButtons) {
    struct Case {
        const char* name;
        // Bindings to change before the text is read. Axis directions have names too, such as
        // "Vertical+" for forward.
        std::vector<std::pair<std::string, Key>> rebound;
        InputDevice device;
        std::string text;
    };
    const Case cases[] = {
        {"as shipped", {}, InputDevice::Keyboard,
         "Walk, steer, climb and dive: WASD, the arrow keys or a gamepad's left stick\n"
         "F fly   G land   C down   Shift turbo   E eat\n"
         "Space peck or attack   R kick   Q swipe   H heal\n"
         "T recruit   Y foal   Esc pause and resume"},
        {"fly on K, forward on I", {{"btnFly", Key::K}, {"Vertical+", Key::I}}, InputDevice::Keyboard,
         "Walk, steer, climb and dive: IASD, the arrow keys or a gamepad's left stick\n"
         "K fly   G land   C down   Shift turbo   E eat\n"
         "Space peck or attack   R kick   Q swipe   H heal\n"
         "T recruit   Y foal   Esc pause and resume"},
        {"a finger", {}, InputDevice::Touch,
         "Walk, steer, climb and dive: WASD, the arrow keys or a gamepad's left stick\n"
         "F fly   G land   C down   Shift turbo   E eat\n"
         "Space peck or attack   R kick   Q swipe   H heal\n"
         "T recruit   Y foal   Esc pause and resume"},
        {"the pad", {{"btnFly", Key::K}}, InputDevice::Gamepad,
         "Walk, steer, climb and dive: the left stick\n"
         "A fly   A land   LT down   RB turbo   Y eat\n"
         "X peck or attack   B kick   LB swipe   RT heal\n"
         "D-Up recruit   D-Down foal   Start pause and resume"},
    };
    // Each case has its own engine, so a key rebound in one doesn't show up in the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Runner runner;
        Engine engine;
        registerGame(runner);
        engine.setContent(std::make_unique<JsonContent>(BIRDLANDS_SOURCE_ASSETS, runner.registry()));
        engine.system<Settings>().setDefaultKeys(KeyBindings::load(std::string(BIRDLANDS_SOURCE_ASSETS) + "/keys.json"));
        engine.loadSceneNow("game");
        engine.tick(1.0 / 40);
        GameObject* help = nullptr;
        for (GameObject* o : engine.allObjects()) {
            if (o->name() == "pauseKeys") help = o;
            // The help belongs to the pause screen, which is opened here directly instead of by
            // pausing the game.
            if (o->name() == "screenPause") o->setActive(true);
        }
        ASSERT_NE(help, nullptr);
        for (const auto& [button, key] : c.rebound) engine.system<Settings>().rebind(button, key);
        // Set by hand in place of real input, and before the tick below, in which the help text is
        // brought up to date.
        engine.system<Input>().setLastDevice(c.device);
        engine.tick(1.0 / 40);
        EXPECT_EQ(help->getComponent<Text>()->text, c.text);
    }
}
