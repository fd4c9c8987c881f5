#include <gtest/gtest.h>

#include <memory>

#include "app/GameSetup.h"
#include "platform/app/Runner.h"
#include "platform/content/JsonContent.h"
#include "platform/core/Engine.h"
#include "platform/ui/KeyBindings.h"
#include "platform/ui/WidgetList.h"
#include "ScreenShapes.h"

using namespace bl;

namespace {

// The menu scene as shipped, on its level list.
struct MenuLayout : testing::Test {
    Runner runner;
    Engine engine;
    KeyBindings keys = KeyBindings::load(std::string(BIRDLANDS_SOURCE_ASSETS) + "/keys.json");

    MenuLayout() {
        registerGame(runner);
        engine.setContent(std::make_unique<JsonContent>(BIRDLANDS_SOURCE_ASSETS, runner.registry()));
        engine.loadSceneNow("menu");
        engine.tick(1.0 / 40);
        show("modes", false);
        show("lvls", true);
    }
    void show(const std::string& name, bool on) {
        for (GameObject* o : engine.allObjects())
            if (o->name() == name) o->setActive(on);
    }
};

// A key's hint takes the top row of a button (about 0.29 of its height, as the HUD draws it): a
// label centred on the button would run into it, so the number sits below that row.
TEST_F(MenuLayout, EachLevelsNumberSitsBelowTheRowOfItsKeysHint) {
    std::vector<HudItem> items = WidgetList::collect(engine, {1280, 720}, &keys);
    for (int level = 1; level <= 10; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        const std::string name = "btnLoadLevel_" + std::to_string(level);
        const HudItem* button = nullptr;
        const HudItem* number = nullptr;
        for (const HudItem& item : items) {
            if (item.kind == HudItem::Kind::Button && item.object->name() == name) button = &item;
            if (button && item.kind == HudItem::Kind::Text && item.text == std::to_string(level)) {
                number = &item;
                break;
            }
        }
        ASSERT_NE(button, nullptr);
        ASSERT_NE(number, nullptr) << "each button shows its number";
        EXPECT_EQ(button->text, "") << "no label of its own in the middle of the button";
        if (level == 1) {
            EXPECT_EQ(button->keyHint, "Enter");
        }
        float lineTop = number->y + (number->h - number->textSize * 1.15f) / 2;
        EXPECT_GE(lineTop, button->y + button->h * 0.35f);
        EXPECT_LE(number->y + number->h, button->y + button->h);
    }
}

// The mode page and the level page keep their texts and buttons on the screen and apart, on
// desktop windows and on a phone held either way, where a finger can press each button.
TEST_F(MenuLayout, EachPageFitsEveryScreenShape) {
    const GameObject* canvas = engine.find("Canvas");
    ASSERT_NE(canvas, nullptr);
    for (bool levels : {false, true}) {
        show("modes", !levels);
        show("lvls", levels);
        for (const test::ScreenShape& shape : test::allShapes()) {
            shape.use(engine);
            std::vector<HudItem> items = WidgetList::collect(engine, shape.size);
            test::expectClearLayout(items, shape, {canvas}, levels ? "levels" : "modes");
            if (shape.touch) test::expectFingerSizedButtons(items, shape);
        }
    }
}

}  // namespace
