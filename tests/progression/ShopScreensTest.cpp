#include <gtest/gtest.h>

#include <memory>

#include "app/GameSetup.h"
#include "flow/GameManager.h"
#include "platform/app/Runner.h"
#include "platform/content/JsonContent.h"
#include "platform/core/Engine.h"
#include "platform/ui/Widgets.h"

using namespace bl;

namespace {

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

}  // namespace
