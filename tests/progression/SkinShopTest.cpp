/*
 * Plays the skin shop from the player's side and checks coins, the shared body material and the
 * stored values after each action. A test builds the scene with buildSkins, sets a balance,
 * presses items through buyTexture or buyColor, then reads the result from the body, the labels or
 * the store. A restart is played by clearing the scene and building it anew, so that what comes
 * back must have come from the store. Further tests cover the trade point and the pausing shop
 * screen, and the last one loads the real game scene to see the stored look on the player's bird.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "app/GameSetup.h"
#include "platform/app/Runner.h"
#include "platform/content/JsonContent.h"
#include "platform/storage/SaveKeeper.h"
#include "platform/ui/Button.h"
#include "platform/ui/ColorPicker.h"
#include "platform/view/SharedMaterial.h"
#include "progression/AddXP.h"
#include "progression/PauseWhileOpen.h"
#include "progression/ShopFixture.h"
#include "progression/viewBuy.h"

using namespace bl;
using namespace bl::test;

namespace {

// The two skins differ in pattern and in both numbers, so an equality check on the body's texture
// tells which one was put on.
const Texture kStripes{Pattern::Stripes, 0.08f, 0.6f};
const Texture kSpots{Pattern::Spots, 0.1f, 0.7f};
const Color kGrey{0.54f, 0.58f, 0.65f, 1};

// Two skin items on one body material, the colour picker with its swatch, a trade point.
struct SkinShopTest : ShopFixture {
    // Filled in by buildSkins. The tests that play a restart call it again after clear(), so these
    // then point into the newly built scene.
    SharedMaterial* body = nullptr;
    viewBuy* items[2] = {};
    GameObject* coinIcons[2] = {};
    Image* swatch = nullptr;
    ColorPicker* picker = nullptr;
    GameObject* gold = nullptr;

    // Wires up the scene inside the callback given to buildShop. The objects are created held, so
    // that their fields are set before the scene is put to use. Both items share one body, one
    // swatch and one picker; they differ in their id and their coin icon.
    void buildSkins() {
        buildShop([&] {
            body = &engine.createHeldObject("bodyMaterial", holder).addComponent<SharedMaterial>();
            // Grey stands for the colour nobody paid for: the restart cases and the reset test
            // expect it back.
            body->color = kGrey;
            swatch = &engine.createHeldObject("swatch", holder).addComponent<Image>();
            picker = &engine.createHeldObject("picker", holder).addComponent<ColorPicker>();
            picker->swatch = swatch;
            gold = &engine.createHeldObject("bntGold", screenGame);
            // Starts hidden, so that finding it active later shows that the trade point turned it
            // on.
            gold->setActive(false);
            gm->bntGold = gold;
            for (int i = 0; i < 2; ++i) {
                GameObject& o = engine.createHeldObject("skin" + std::to_string(i), holder);
                o.addComponent<Image>();
                coinIcons[i] = &engine.createHeldObject("MyCoin", &o);
                viewBuy& item = o.addComponent<viewBuy>();
                // Both items carry the same tables and id picks the entry: item 0 sells stripes
                // for 500, item 1 spots for 800.
                item.spArray = {kStripes, kSpots};
                item.textureArray = {kStripes, kSpots};
                item.textureCount = {500, 800};
                // Starts unowned at each build, so ownership seen after a restart must come from
                // the stored CustomSkinCoin flags.
                item.bought = {0, 0};
                item.id = i;
                item.horseView = body;
                // The same image the picker paints. A colour purchase takes its colour from here,
                // which is why a test can either call pick() or set the swatch directly.
                item.colorPicker = swatch;
                item.colorCount = 150;
                item.cP = picker;
                item.MyCoin = coinIcons[i];
                items[i] = &item;
            }
        });
    }
};

// Buys with a balance exactly equal to the price, then restarts and applies the skin again with no
// coins left, so a second charge could not go unnoticed.
TEST_F(SkinShopTest, ABoughtSkinPaintsTheBodyAndAppliesAgainForFreeAfterARestart) {
    buildSkins();
    EXPECT_EQ(items[1]->getComponent<Image>()->sprite, kSpots) << "the item shows its preview";
    setCoins(800);
    items[1]->buyTexture();
    EXPECT_EQ(coins(), 0) << "a price equal to the balance is affordable";
    EXPECT_EQ(body->mainTexture, kSpots);
    EXPECT_FALSE(coinIcons[1]->activeSelf());
    EXPECT_EQ(pc->currentHair, 1);
    EXPECT_EQ(saved().getInt("CustomSkinCoin1"), 1);
    // The default of -1 tells a stored balance of 0 from a missing key.
    EXPECT_EQ(saved().getInt("xpCurrency", -1), 0) << "the balance is stored with the skin";
    saved().flush();

    clear();
    // Emptied by hand along with the scene, so that the list holds the labels of the new shop and
    // its indexes fit again.
    costTexts.clear();
    buildSkins();
    EXPECT_FALSE(coinIcons[1]->activeSelf());
    EXPECT_TRUE(coinIcons[0]->activeSelf());
    items[1]->buyTexture();
    EXPECT_EQ(body->mainTexture, kSpots);
    EXPECT_EQ(coins(), 0);
    // The counter stood at 1 after the purchase. The rebuilt player starts from 0, and wearing an
    // owned skin leaves it there.
    EXPECT_EQ(pc->currentHair, 0) << "applying an owned skin is no purchase";
}

// Coins paid for a look keep it: the skin worn last and the colour paid for come back after a
// restart. Each case is what the player did before the restart.
TEST_F(SkinShopTest, TheWornSkinAndThePaidColourComeBackAfterARestart) {
    const Color kRed{0.9f, 0.1f, 0.1f, 1};
    struct Case {
        const char* what;
        std::function<void()> play;
        Texture texture;
        Color colour;
    };
    // The lambdas reach items and swatch through the fixture, so each acts on the objects built
    // for its own case. The last two cases write to the store directly: a worn id without its
    // ownership flag, and a colour text that is not four numbers. Both must fall back to the plain
    // look.
    const Case cases[] = {
        {"nothing bought", [] {}, Texture{}, kGrey},
        {"bought spots", [&] { items[1]->buyTexture(); }, kSpots, kGrey},
        {"bought both, wore stripes again",
         [&] { items[0]->buyTexture(); items[1]->buyTexture(); items[0]->buyTexture(); }, kStripes, kGrey},
        {"painted red", [&] { swatch->color = kRed; items[0]->buyColor(); }, Texture{}, kRed},
        {"picked red, did not pay", [&] { swatch->color = kRed; }, Texture{}, kGrey},
        {"a saved id not paid for", [&] { engine.system<SaveKeeper>().values().setInt(viewBuy::kWornKey, 1); }, Texture{}, kGrey},
        {"a damaged colour", [&] { engine.system<SaveKeeper>().values().setString(viewBuy::kColourKey, "red"); }, Texture{}, kGrey},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        clear();
        // Wipes what the previous case stored, or its skins and colour would show up in this one.
        saved().deleteAll();
        costTexts.clear();
        buildSkins();
        // Enough for the dearest case: both skins cost 500 + 800 = 1300, and a colour costs 150.
        setCoins(5000);
        c.play();
        saved().flush();
        clear();
        costTexts.clear();
        buildSkins();
        // Puts the look on the new body from the store alone. Either item's texture array would
        // do, since both hold the same two skins.
        viewBuy::putOnStored(engine, *body, items[0]->textureArray);
        EXPECT_EQ(body->mainTexture, c.texture);
        EXPECT_EQ(body->color, c.colour);
    }
}

// The button of an item says what a press does.
TEST_F(SkinShopTest, AnItemsButtonSaysBuyWithThePriceWearOrWorn) {
    buildSkins();
    Button* buttons[2];
    for (int i = 0; i < 2; ++i) {
        buttons[i] = &engine.createHeldObject("btn" + std::to_string(i), holder).addComponent<Button>();
        items[i]->button = buttons[i];
    }
    setCoins(2000);
    struct Step { int press; const char* label0; const char* label1; };
    // Press -1 means no press. Pressing 1 pays 800 and wears spots; pressing 0 pays 500 and turns
    // item 1 to WEAR, as it is owned but off; pressing 1 again wears it without a charge, so 700
    // of the 2000 coins remain.
    const Step steps[] = {{-1, "BUY 500", "BUY 800"}, {1, "BUY 500", "WORN"}, {0, "WORN", "WEAR"}, {1, "WEAR", "WORN"}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.press);
        if (s.press >= 0) items[s.press]->buyTexture();
        // The labels are read after a frame, which gives the items time to update them.
        frames(1);
        EXPECT_EQ(buttons[0]->label, s.label0);
        EXPECT_EQ(buttons[1]->label, s.label1);
    }
    EXPECT_EQ(coins(), 2000 - 500 - 800) << "each skin paid once";
}

TEST_F(SkinShopTest, TooFewCoinsForASkinShowTheShopsPanel) {
    buildSkins();
    // One coin below the price of 500.
    setCoins(499);
    items[0]->buyTexture();
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_EQ(coins(), 499);
    EXPECT_EQ(body->mainTexture, Texture{});
    EXPECT_FALSE(saved().hasKey("CustomSkinCoin0"));
}

TEST_F(SkinShopTest, AColourIsPaidAtEveryChangeAndTooFewCoinsChangeNothing) {
    buildSkins();
    // Pays for exactly two changes at 150, so the third one below must be refused.
    setCoins(300);
    // The first coordinate runs through the hues: 0 is red, 1/3 green and 2/3 blue.
    picker->pick({0, 0.5f});
    items[0]->buyColor();
    EXPECT_EQ(body->color, (Color{1, 0, 0, 1}));
    picker->pick({2 / 3.0f, 0.5f});
    // Bought through the other item on purpose: both paint the same body.
    items[1]->buyColor();
    EXPECT_EQ(body->color, (Color{0, 0, 1, 1}));
    EXPECT_EQ(coins(), 0);
    EXPECT_EQ(pc->currentColor, 2);
    picker->pick({1 / 3.0f, 0.5f});
    items[0]->buyColor();
    // Still blue: the green that was picked but not paid for stays off the body.
    EXPECT_EQ(body->color, (Color{0, 0, 1, 1}));
    EXPECT_FALSE(panel->activeSelf()) << "no panel for a colour";
}

// Picking moves the swatch to red without touching the body, so the body's grey is there to go
// back to.
TEST_F(SkinShopTest, ResetPutsThePickerBackOnTheBodysColour) {
    buildSkins();
    picker->pick({0, 0.5f});
    items[0]->resetColor();
    EXPECT_EQ(swatch->color, kGrey);
    EXPECT_EQ(picker->color(), kGrey);
}

TEST_F(SkinShopTest, ATradePointShowsTheGoldButtonOnlyToABirdCarryingALoad) {
    buildSkins();
    GameObject& point = object("tradePoint");
    AddXP& trade = point.addComponent<AddXP>();
    // Above zero, because a point without health ends the game, as the next test shows.
    trade.Healht = 100;
    GameObject& bird = object("bird", "Player");
    GameObject& fox = object("fox", "Animal");
    pc->isNonFood = true;
    trade.entered(bird);
    EXPECT_FALSE(gold->activeSelf()) << "nothing to trade";
    pc->isNonFood = false;
    trade.entered(fox);
    EXPECT_FALSE(gold->activeSelf());
    trade.entered(bird);
    EXPECT_TRUE(gold->activeSelf());
    // The load is gone before the bird leaves, and leaving must still hide the button.
    pc->isNonFood = true;
    trade.left(bird);
    EXPECT_FALSE(gold->activeSelf());
}

TEST_F(SkinShopTest, ATradePointWithNoHealthEndsTheGameOnTheLoseScreen) {
    buildSkins();
    GameObject& point = object("tradePoint");
    point.addComponent<AddXP>().Healht = 0;
    // The missing health is noticed when a frame runs. The state is then Pause, although the lose
    // screen is showing.
    frames(1);
    EXPECT_FALSE(point.activeSelf());
    EXPECT_TRUE(screenLose->activeSelf());
    EXPECT_EQ(gm->gameState, GameManager::GameState::Pause);
}

TEST_F(SkinShopTest, AShopScreenHoldsTheGameStillWhileShown) {
    buildSkins();
    GameObject& screen = object("screenShop");
    // Hidden before the component is added, so that the pause can be seen to begin with the
    // screen's opening.
    screen.setActive(false);
    screen.addComponent<PauseWhileOpen>();
    frames(1);
    screen.setActive(true);
    // Checked without a frame in between: opening the screen pauses at once.
    EXPECT_EQ(gm->gameState, GameManager::GameState::Pause);
    EXPECT_EQ(engine.time().timeScale, 0);
    // Resumed from the pause menu opened over it: the game stays still under the screen.
    gm->ChangeState("Play");
    frames(1);
    EXPECT_EQ(gm->gameState, GameManager::GameState::Pause);
    EXPECT_EQ(engine.time().timeScale, 0);
    screen.setActive(false);
    EXPECT_EQ(gm->gameState, GameManager::GameState::Play);
    EXPECT_EQ(engine.time().timeScale, 1);
    // Lost while shopping: hiding the screen leaves the lose state alone.
    screen.setActive(true);
    gm->ChangeState("Lose");
    // Hiding normally resumes play, as above, but must not turn a lost game back into a running
    // one.
    screen.setActive(false);
    EXPECT_EQ(gm->gameState, GameManager::GameState::Lose);
}

}  // namespace

// The game scene itself: a level starts with the skin and colour the store says were paid for.
TEST(WornLook, ALevelStartsInTheStoredLook) {
    Runner runner;
    Engine engine;
    registerGame(runner);
    engine.setContent(std::make_unique<JsonContent>(BIRDLANDS_SOURCE_ASSETS, runner.registry()));
    // The ownership flag has to go with the worn key, since a worn id that was not paid for is
    // ignored.
    engine.system<SaveKeeper>().values().setInt("CustomSkinCoin0", 1);
    engine.system<SaveKeeper>().values().setInt(viewBuy::kWornKey, 0);
    // Red, green, blue and alpha, parted by spaces. These fractions are exact in binary, so the
    // colour can be compared for equality below.
    engine.system<SaveKeeper>().values().setString(viewBuy::kColourKey, "0.25 0.5 0.75 1");
    engine.loadSceneNow("game");
    engine.tick(1.0 / 40);
    GameObject* bird = engine.find("Player");
    ASSERT_NE(bird, nullptr);
    SharedMaterial* body = bird->getComponentInChildren<SharedMaterial>(true);
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->mainTexture.pattern, Pattern::Stripes) << "the shop's first skin";
    EXPECT_EQ(body->color, (Color{0.25f, 0.5f, 0.75f, 1}));
}
