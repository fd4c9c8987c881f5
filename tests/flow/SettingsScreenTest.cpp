#include <gtest/gtest.h>

#include "flow/GameManager.h"
#include "flow/SettingsScreen.h"
#include "platform/core/Engine.h"
#include "platform/settings/Settings.h"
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
