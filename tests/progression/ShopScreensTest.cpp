#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "app/GameSetup.h"
#include "flow/GameManager.h"
#include "platform/app/Runner.h"
#include "platform/content/JsonContent.h"
#include "platform/core/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/KeyBindings.h"
#include "platform/ui/WidgetList.h"
#include "platform/ui/Widgets.h"
#include "ScreenShapes.h"

using namespace bl;

namespace {

bool inside(const GameObject* a, const GameObject* b) {
    for (const Transform* t = &a->transform(); t; t = t->parent())
        if (&t->gameObject() == b) return true;
    return false;
}

// The game scene as shipped, with no coins to spend.
struct ShopScreens : testing::Test {
    Runner runner;
    Engine engine;

    ShopScreens() {
        registerGame(runner);
        engine.setContent(std::make_unique<JsonContent>(BIRDLANDS_SOURCE_ASSETS, runner.registry()));
        engine.loadSceneNow("game");
        engine.tick(1.0 / 40);
    }
    void click(const std::string& button) { ASSERT_TRUE(clickButton(engine, button)) << button; }
    bool shown(const std::string& name) {
        GameObject* o = engine.find(name);
        return o && o->activeInHierarchy();
    }
};

// Escape steps back one layer a press: the not-enough-coins panel, then the open screen, then the
// game pauses, and the pause menu's resume takes the next one.
TEST_F(ShopScreens, EscapeClosesThePanelThenTheScreenBeforeItPauses) {
    KeyBindings keys = KeyBindings::load(std::string(BIRDLANDS_SOURCE_ASSETS) + "/keys.json");
    click("btnSaveTutor");
    GameManager* gm = GameManager::Instance(engine);
    gm->playerInfo.xpCurrency = 0;  // the tutorial's gift spent
    ASSERT_EQ(gm->gameState, GameManager::GameState::Play);
    struct Case {
        const char* open;
        const char* buy;
        const char* screen;
    } cases[] = {
        {"btnOpenShop_UpdateAll", "btnUpgradeButton_hp", "screenShop"},
        {"btnShow_screenSkills", "btnBTN_BuyExp", "screenSkills"},
        {"btnShow_screenSkins", "btnbuyTexture_0", "screenSkins"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.open);
        click(c.open);
        click(c.buy);
        ASSERT_TRUE(shown("NotEnoughVirtualCurrency")) << "no coins for it";
        EXPECT_EQ(keys.tap(engine, Key::Escape), "btnHide_NotEnoughVirtualCurrency");
        EXPECT_FALSE(shown("NotEnoughVirtualCurrency"));
        EXPECT_TRUE(shown(c.screen)) << "the screen stays for the next press";
        EXPECT_EQ(keys.tap(engine, Key::Escape), std::string("btnHide_") + c.screen);
        EXPECT_FALSE(shown(c.screen));
        EXPECT_EQ(gm->gameState, GameManager::GameState::Play) << "closing the screen does not pause";
        EXPECT_EQ(keys.tap(engine, Key::Escape), "btnChangeState_Pause");
        EXPECT_EQ(gm->gameState, GameManager::GameState::Pause);
        EXPECT_EQ(keys.tap(engine, Key::Escape), "btnStatePlay");
        EXPECT_EQ(gm->gameState, GameManager::GameState::Play);
    }
}

TEST_F(ShopScreens, TheNotEnoughCoinsPanelGoesWithTheScreenItWasShownOver) {
    struct Case {
        const char* open;
        const char* buy;
        const char* leave;  // closes the screen or switches to another one
    } cases[] = {
        {"btnOpenShop_UpdateAll", "btnUpgradeButton_hp", "btnHide_screenShop"},
        {"btnShow_screenSkills", "btnBTN_BuyExp", "btnHide_screenSkills"},
        {"btnShow_screenSkins", "btnbuyTexture_0", "btnHide_screenSkins"},
        {"btnOpenShop_UpdateAll", "btnUpgradeButton_ag", "btnShow_screenSkills"},
        {"btnShow_screenSkills", "btnBTN_BuyExp", "btnShow_screenSkins"},
        {"btnShow_screenSkins", "btnbuyTexture_1", "btnOpenShop_UpdateAll"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.open) + ", " + c.buy + ", " + c.leave);
        click(c.open);
        click(c.buy);
        EXPECT_TRUE(shown("NotEnoughVirtualCurrency")) << "no coins for it";
        click(c.leave);
        EXPECT_FALSE(shown("NotEnoughVirtualCurrency"));
        for (const char* close : {"btnHide_screenShop", "btnHide_screenSkills", "btnHide_screenSkins"})
            if (shown(close)) click(close);
    }
    EXPECT_EQ(GameManager::Instance(engine)->playerInfo.xpCurrency, 0);
}

struct Box {
    float x0, y0, x1, y1;
    float area() const { return std::max(0.0f, x1 - x0) * std::max(0.0f, y1 - y0); }
};

// What a widget shows: its rect, or for a text the height of its line, centred in its rect.
Box boxOf(const HudItem& item) {
    float h = item.kind == HudItem::Kind::Text ? std::min(item.h, item.textSize * 1.15f) : item.h;
    float y = item.y + (item.h - h) / 2;
    return {item.x, y, item.x + item.w, y + h};
}

// Each shop screen hides the game screen's controls under it whole, never half of one, in the
// wide window shapes the HUD is laid out for and on a phone held either way.
TEST_F(ShopScreens, AShopScreenCoversEachGameScreenControlWholeOrNotAtAll) {
    std::vector<test::ScreenShape> shapes = {{{1280, 720}}, {{1920, 1080}}};
    shapes.insert(shapes.end(), test::phoneShapes().begin(), test::phoneShapes().end());
    const GameObject* game = engine.find("screenGame");
    const GameObject* shop = engine.find("Progression");
    ASSERT_TRUE(game && shop);
    for (const char* open : {"btnOpenShop_UpdateAll", "btnShow_screenSkills", "btnShow_screenSkins"}) {
        click(open);
        for (const test::ScreenShape& shape : shapes) {
            shape.use(engine);
            Vec2 size = shape.size;
            SCOPED_TRACE(std::string(open) + " at " + shape.name());
            std::vector<HudItem> items = WidgetList::collect(engine, size);
            const HudItem* page = nullptr;
            for (const HudItem& item : items)
                if (item.object->name().ends_with("Page") && inside(item.object, shop)) page = &item;
            ASSERT_NE(page, nullptr);
            for (const HudItem& item : items) {
                if (&item == page) break;  // drawn over it
                if (!inside(item.object, game) || inside(item.object, shop)) continue;
                if (item.kind == HudItem::Kind::Panel && item.colour.a == 0) continue;  // nothing to see
                Box b = boxOf(item), p = boxOf(*page);
                float overlap = Box{std::max(b.x0, p.x0), std::max(b.y0, p.y0), std::min(b.x1, p.x1), std::min(b.y1, p.y1)}.area();
                EXPECT_TRUE(overlap == 0 || overlap >= b.area() - 1)
                    << item.object->name() << " is cut by the screen's edge";
            }
        }
    }
}

// Each shop screen, and the panel that says the coins are too few, keeps its texts and buttons on
// the screen and apart, and on a phone a finger can press each of its buttons.
TEST_F(ShopScreens, EachShopScreenFitsEveryScreenShape) {
    const struct {
        const char* open;
        const char* name;
        const char* buy;  // with no coins: the panel shows
    } screens[] = {{"btnOpenShop_UpdateAll", "screenShop", "btnUpgradeButton_hp"},
                   {"btnShow_screenSkills", "screenSkills", "btnBTN_BuyExp"},
                   {"btnShow_screenSkins", "screenSkins", "btnbuyTexture_0"}};
    for (const auto& [open, name, buy] : screens) {
        click(open);
        const GameObject* screen = engine.find(name);
        ASSERT_TRUE(screen && screen->activeInHierarchy()) << name;
        for (const test::ScreenShape& shape : test::allShapes()) {
            shape.use(engine);
            std::vector<HudItem> items = WidgetList::collect(engine, shape.size);
            test::expectClearLayout(items, shape, {screen}, name);
            if (shape.touch) test::expectFingerSizedButtons(items, shape);
        }
        click(buy);
        const GameObject* panel = engine.find("NotEnoughVirtualCurrency");
        ASSERT_NE(panel, nullptr);
        for (const test::ScreenShape& shape : test::allShapes()) {
            shape.use(engine);
            std::vector<HudItem> items = WidgetList::collect(engine, shape.size);
            test::expectClearLayout(items, shape, {panel}, "NotEnoughVirtualCurrency");
            if (shape.touch) test::expectFingerSizedButtons(items, shape);
        }
        click("btnHide_NotEnoughVirtualCurrency");
        test::ScreenShape{{1280, 720}}.use(engine);
    }
}

}  // namespace
