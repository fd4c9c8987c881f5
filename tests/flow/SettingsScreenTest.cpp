#include <sqlite3.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "flow/GameManager.h"
#include "flow/SettingsScreen.h"
#include "platform/core/Engine.h"
#include "platform/settings/Settings.h"
#include "platform/storage/SavedValues.h"
#include "platform/ui/Button.h"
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
        page.setActive(false);
        GameObject& game = engine.createObject("pageGame", &page);
        engine.createObject("value_volume", &game).addComponent<Text>();
        engine.createObject("value_quality", &game).addComponent<Text>();
        engine.createObject("btnToggle_sound", &game).addComponent<Button>();
        GameObject& keys = engine.createObject("pageKeys", &page);
        engine.createObject("btnRebind_btnFly", &keys).addComponent<Button>();
        engine.system<Settings>().setDefaultKeys(KeyBindings::parse(R"({"btnFly": "F"})", "keys.json"));
    }
    Settings::Values values() { return engine.system<Settings>().values(); }
    std::string shown(const char* object) {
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
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT value FROM saved_values WHERE key = ?", -1, &st, nullptr) == SQLITE_OK) {
            sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
            if (sqlite3_step(st) == SQLITE_ROW) out = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        }
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return out;
}

}  // namespace

TEST_F(SettingsScreenTest, StepsLandOnRoundValuesAndStopAtTheEnds) {
    screen->ShowSettings();
    for (int i = 0; i < 3; ++i) screen->Lower("volume");
    EXPECT_FLOAT_EQ(values().volume, 0.7f);
    EXPECT_EQ(shown("value_volume"), "70%");
    for (int i = 0; i < 12; ++i) screen->Lower("volume");
    EXPECT_EQ(shown("value_volume"), "0%");
    screen->Raise("camera");
    EXPECT_FLOAT_EQ(values().cameraDistance, 1.1f);
    for (int i = 0; i < 3; ++i) screen->Lower("renderScale");
    EXPECT_FLOAT_EQ(values().renderScale, 0.5f);
}

TEST_F(SettingsScreenTest, QualityStepsThroughItsPresetsAndAMixGoesToTheNearestEnd) {
    screen->ShowSettings();
    EXPECT_EQ(shown("value_quality"), "HIGH");
    screen->Lower("quality");
    EXPECT_EQ(shown("value_quality"), "MEDIUM");
    screen->Lower("quality");
    screen->Lower("quality");
    EXPECT_EQ(shown("value_quality"), "LOW");
    EXPECT_FALSE(values().outskirts);
    screen->Toggle("outskirts");
    EXPECT_EQ(shown("value_quality"), "CUSTOM");
    screen->Raise("quality");
    EXPECT_EQ(shown("value_quality"), "HIGH");
}

TEST_F(SettingsScreenTest, SwitchesShowOnAndOffAndAKeyButtonShowsItsKeyOrTheWait) {
    screen->ShowSettings();
    EXPECT_EQ(shown("btnToggle_sound"), "ON");
    screen->Toggle("sound");
    EXPECT_TRUE(values().muted);
    EXPECT_EQ(shown("btnToggle_sound"), "OFF");
    screen->ShowPage("keys");
    EXPECT_EQ(shown("btnRebind_btnFly"), "F");
    screen->Rebind("btnFly");
    EXPECT_EQ(shown("btnRebind_btnFly"), "PRESS A KEY");
    screen->Rebind("btnFly");
    EXPECT_EQ(shown("btnRebind_btnFly"), "F") << "a second tap stops waiting";
    screen->Rebind("btnFly");
    screen->HideSettings();
    EXPECT_EQ(engine.system<Settings>().capturing(), "") << "closing gives up the wait";
}

TEST(SettingsPrefix, StartingOverSparesTheKeysTheSettingsAreKeptUnder) {
    EXPECT_STREQ(GameManager::kSettingsPrefix, Settings::kPrefix);
}

// Leaving the screen puts the settings on disk: a crash later in the level keeps them.
TEST(SettingsScreenSave, ClosingTheScreenWritesTheSettingsToTheFile) {
    namespace fs = std::filesystem;
    std::string pattern = (fs::temp_directory_path() / "bl-settings-save-XXXXXX").string();
    fs::path dir = mkdtemp(pattern.data());
    {
        Engine engine;
        engine.setSavedValues(SavedValues::open(dir));
        GameObject& root = engine.createObject("Settings");
        auto& screen = root.addComponent<SettingsScreen>();
        engine.createObject("screenSettings", &root).setActive(false);
        screen.ShowSettings();
        screen.Toggle("sound");
        screen.Lower("volume");
        EXPECT_EQ(storedText(dir, Settings::kMuted), "") << "nothing is written while the screen is open";
        screen.HideSettings();
        EXPECT_EQ(storedText(dir, Settings::kMuted), "1");
        EXPECT_EQ(storedText(dir, Settings::kVolume).substr(0, 3), "0.9");
    }
    std::error_code ignored;
    fs::remove_all(dir, ignored);
}
