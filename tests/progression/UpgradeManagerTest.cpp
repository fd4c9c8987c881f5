/*
 * Checks the shop's upgrade lines and one-time skills: prices, refusals, effects on the player and
 * what survives a restart. Saved values are set before buildShop, because the shop and the player
 * take their levels from the store while being built. A test then sets the coins, calls
 * UpgradeButton with an id and compares the player's maxima, the labels and the panel, with
 * stored() showing what has been written out.
 */
#include <climits>

#include "progression/ShopFixture.h"

using namespace bl;
using namespace bl::test;

namespace {

// Adds nothing to the shop fixture; it gives these tests a suite name of their own.
struct UpgradeManagerTest : ShopFixture {};

// One upgrade line as data. The pointers to members let a single loop read the level, maximum and
// current value of whichever line it is testing.
struct LineCase {
    const char* id;
    int UpgradeManager::*level;
    int priceLabel;  // index into prices
    int button;      // index into buyButtons
    float PlayerController::*maximum;
    float PlayerController::*current;
    int prices[10];
    int total;
};

// Label and button indexes need not agree: food has label 3 but button 1. The total is the sum of
// the ten prices, so a full climb ends at exactly 0 coins: health rises by 150 a level from 250 to
// 1600, which makes 9250.
const LineCase kLines[] = {
    {"hp", &UpgradeManager::healthLvl, 0, 0, &PlayerController::healthMax, &PlayerController::healthCurrent,
     {250, 400, 550, 700, 850, 1000, 1150, 1300, 1450, 1600}, 9250},
    {"ag", &UpgradeManager::agilityLvl, 2, 2, &PlayerController::energyMax, &PlayerController::energyCurrent,
     {200, 300, 400, 500, 600, 700, 800, 900, 1000, 1100}, 6500},
    {"fd", &UpgradeManager::foodLvl, 3, 1, &PlayerController::foodMax, &PlayerController::foodCurrent,
     {200, 300, 400, 500, 600, 700, 800, 900, 1000, 1100}, 6500},
};

TEST_F(UpgradeManagerTest, AFreshShopPricesEveryLineAtItsFirstLevelAndShowsNoSkillButton) {
    buildShop();
    shop->OpenShop_UpdateAll();
    EXPECT_EQ(prices[0]->text, "250");
    EXPECT_EQ(prices[1]->text, "200");
    EXPECT_EQ(prices[2]->text, "200");
    EXPECT_EQ(prices[3]->text, "200");
    for (Image* bar : bars) EXPECT_FLOAT_EQ(bar->fillAmount, 0);
    for (GameObject* b : {btnHeal, btnSwipe, btnSearch}) EXPECT_FALSE(b->activeSelf());
}

// Buys the ten levels of each line in turn, each line on a wiped store and a new shop.
TEST_F(UpgradeManagerTest, EachLineClimbsItsPriceTableToLevelTenAndThenStops) {
    for (const LineCase& c : kLines) {
        SCOPED_TRACE(c.id);
        clear();
        saved().deleteAll();
        costTexts.clear();
        buildShop();
        setCoins(c.total);
        shop->OpenShop_UpdateAll();
        for (int level = 0; level < 10; ++level) {
            // The label is refreshed by hand before the loop alone, so from the second level on
            // this also shows that a purchase updates the next price.
            ASSERT_EQ(prices[c.priceLabel]->text, std::to_string(c.prices[level])) << "level " << level;
            int before = coins();
            // Drained almost to nothing, so that the refill by the purchase can be seen.
            pc->*c.current = 1;
            shop->UpgradeButton(c.id);
            EXPECT_EQ(coins(), before - c.prices[level]);
            EXPECT_EQ(shop->*c.level, level + 1);
            // Level 0 stands for 100 and each level adds 100: the first purchase gives 200, the
            // tenth 1100.
            EXPECT_FLOAT_EQ(pc->*c.maximum, 100.0f * float(level + 1) + 100);
            EXPECT_FLOAT_EQ(pc->*c.current, pc->*c.maximum) << "a purchase refills the bar";
            // Flushed at once, with the coins.
            auto file = stored();
            EXPECT_EQ(file->getInt(std::string(c.id) == "hp" ? "healthLvl" : std::string(c.id) == "ag" ? "agilityLvl" : "foodLvl"),
                      level + 1);
            EXPECT_EQ(file->getInt("xpCurrency"), coins());
        }
        EXPECT_EQ(coins(), 0);
        EXPECT_EQ(prices[c.priceLabel]->text, "BOUGHT");
        EXPECT_FALSE(buyButtons[c.button]->interactable);
        // Plenty of coins, so that a refusal here can be due to the full line and not to the
        // price.
        setCoins(100000);
        shop->UpgradeButton(c.id);
        EXPECT_EQ(shop->*c.level, 10);
        EXPECT_EQ(coins(), 100000);
    }
}

TEST_F(UpgradeManagerTest, TooFewCoinsShowThePanelAndChangeNothing) {
    buildShop();
    // One coin below the first health price of 250.
    setCoins(249);
    shop->OpenShop_UpdateAll();
    shop->UpgradeButton("hp");
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_EQ(coins(), 249);
    EXPECT_EQ(shop->healthLvl, 0);
    EXPECT_FALSE(stored()->hasKey("healthLvl"));
    EXPECT_EQ(prices[0]->text, "250");
}

TEST_F(UpgradeManagerTest, APriceEqualToTheBalanceIsAffordable) {
    buildShop();
    setCoins(250);
    shop->UpgradeButton("hp");
    EXPECT_EQ(shop->healthLvl, 1);
    EXPECT_EQ(coins(), 0);
    EXPECT_FALSE(panel->activeSelf());
}

TEST_F(UpgradeManagerTest, HealthBoughtAtLevelNineStaysBoughtAfterARestart) {
    // Level 9 leaves one purchase, the tenth price of 1600, and a maximum of 100 + 10 * 100 =
    // 1100.
    saved().setInt("healthLvl", 9);
    buildShop();
    setCoins(1600);
    shop->OpenShop_UpdateAll();
    shop->UpgradeButton("hp");
    EXPECT_FLOAT_EQ(pc->healthMax, 1100);
    EXPECT_EQ(prices[0]->text, "BOUGHT");
    clear();
    costTexts.clear();
    buildShop();
    EXPECT_EQ(shop->healthLvl, 10);
    // Holds straight after the build, without a call to OpenShop_UpdateAll.
    EXPECT_FALSE(buyButtons[0]->interactable);
    EXPECT_FLOAT_EQ(pc->healthMax, 1100);
}

// The two levels cost 200 + 300 = 500 and add 20 each. The result is stored under a key of its
// own, next to the level.
TEST_F(UpgradeManagerTest, TwoAgilityLevelsRaiseTheMovementEnergyFrom100To140) {
    buildShop();
    setCoins(500);
    shop->UpgradeButton("ag");
    shop->UpgradeButton("ag");
    EXPECT_FLOAT_EQ(pc->energyForMove, 140);
    EXPECT_FLOAT_EQ(stored()->getFloat("energyForMove"), 140);
}

// Takes each skill through its refusals in order: level too low with enough coins, then level
// reached with one coin missing, then the purchase and a repeated press. Only one condition fails
// at a time, so the panel's text can be tied to its cause.
TEST_F(UpgradeManagerTest, SkillsWaitForPlayerLevelFiveAndTheHornForTwentySix) {
    struct Case {
        const char* id;
        int price, level;
        int skill;  // index of its game-screen button and cost label, -1 for the horn
    };
    const Case cases[] = {{"s1", 1000, 5, 0}, {"s2", 7000, 5, 1}, {"s3", 3000, 5, 2}, {"Horn", 10000, 26, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        clear();
        saved().deleteAll();
        costTexts.clear();
        saved().setInt("PLEVEL", c.level - 1);
        buildShop();
        setCoins(c.price);
        shop->UpgradeButton(c.id);
        EXPECT_EQ(coins(), c.price) << "below the level nothing is bought";
        EXPECT_TRUE(panel->activeSelf()) << "but the shop says why";
        EXPECT_EQ(panelText->text, "REACH LEVEL " + std::to_string(c.level) + " FIRST");
        // Closed by hand, so that the next check sees the panel being opened again and not left
        // open.
        panel->setActive(false);
        // Raised on the running player's data; the store was read when the shop was built.
        gm->playerInfo.PLEVEL = c.level;
        setCoins(c.price - 1);
        shop->UpgradeButton(c.id);
        EXPECT_TRUE(panel->activeSelf());
        EXPECT_EQ(panelText->text, "NOT ENOUGH COINS");
        EXPECT_EQ(coins(), c.price - 1);
        panel->setActive(false);
        setCoins(c.price);
        shop->UpgradeButton(c.id);
        EXPECT_EQ(coins(), 0);
        // The horn has neither a game-screen button nor a cost label to check.
        if (c.skill >= 0) {
            GameObject* gameButtons[] = {btnHeal, btnSwipe, btnSearch};
            EXPECT_TRUE(gameButtons[c.skill]->activeSelf());
            EXPECT_FALSE(costTexts[c.skill]->activeSelf());
        }
        // The price is handed back, so that a second charge would show in the balance. The panel
        // was closed before the purchase and must stay closed: an owned skill is ignored silently.
        setCoins(c.price);
        shop->UpgradeButton(c.id);
        EXPECT_EQ(coins(), c.price) << "a second purchase is ignored";
        EXPECT_FALSE(panel->activeSelf());
    }
}

TEST_F(UpgradeManagerTest, TheHornDoublesTheDamageFactorAtOnceAndAfterARestart) {
    saved().setInt("Skill_0_lvl", 3);
    // The horn is locked below player level 26.
    saved().setInt("PLEVEL", 26);
    buildShop();
    EXPECT_FLOAT_EQ(pc->dmg_multiplier, 1.3f);
    setCoins(10000);
    shop->UpgradeButton("Horn");
    EXPECT_FLOAT_EQ(pc->dmg_multiplier, 2.6f);
    clear();
    costTexts.clear();
    buildShop();
    EXPECT_EQ(shop->hornOwned(), 1);
    // Still 2.6 and not 5.2: the doubling is worked out once from the skill's 1.3 and does not
    // pile up over restarts.
    EXPECT_FLOAT_EQ(pc->dmg_multiplier, 2.6f);
}

TEST_F(UpgradeManagerTest, AnOwnedSkillShowsItsButtonAndHidesItsCostAfterARestart) {
    // Only the swipe skill is owned. Heal stays unowned as the counterpart, with its button hidden
    // and its cost showing.
    saved().setInt("skillSwipe", 1);
    buildShop();
    EXPECT_TRUE(btnSwipe->activeSelf());
    EXPECT_FALSE(btnHeal->activeSelf());
    EXPECT_FALSE(costTexts[1]->activeSelf());
    EXPECT_TRUE(costTexts[0]->activeSelf());
}

TEST_F(UpgradeManagerTest, DamagedSavedLevelsGiveSaneMaximaAndTheBirdLives) {
    struct Case { int saved; float maximum; };
    // Levels are held within 0 to 10, so the maxima stay within 100 and 1100. Unchecked, 30000000
    // * 100 would already exceed a 32-bit integer, and the negative levels would give a maximum
    // below zero.
    const Case cases[] = {{30000000, 1100}, {INT_MAX, 1100}, {-5, 100}, {INT_MIN, 100}, {11, 1100}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.saved);
        clear();
        saved().deleteAll();
        costTexts.clear();
        for (const char* key : {"healthLvl", "agilityLvl", "foodLvl"}) saved().setInt(key, c.saved);
        buildShop();
        EXPECT_FLOAT_EQ(pc->healthMax, c.maximum);
        EXPECT_FLOAT_EQ(pc->energyMax, c.maximum);
        EXPECT_FLOAT_EQ(pc->foodMax, c.maximum);
        // Lets the game run for a while, as a bird without health would lose it.
        frames(10);
        EXPECT_GT(pc->healthCurrent, 0);
        EXPECT_EQ(gm->gameState, GameManager::GameState::Play);
        setCoins(100000);
        shop->UpgradeButton("hp");
        // A level raised to 0 can still be bought up to 1, giving 200; one lowered to 10 is full
        // and stays at 1100.
        EXPECT_FLOAT_EQ(pc->healthMax, c.maximum == 100 ? 200 : 1100);
    }
}

TEST_F(UpgradeManagerTest, CoinsStopAtTheLargestIntegerWhenRewardsPileUp) {
    buildShop();
    // Room for 10 more coins, so a reward of 50 would overflow a signed integer, which C++ leaves
    // undefined. The balance must stop at the limit and still be spendable from there.
    setCoins(INT_MAX - 10);
    gm->GetMoneyReward(50);
    EXPECT_EQ(coins(), INT_MAX);
    gm->GetMoneyReward(1000);
    EXPECT_EQ(coins(), INT_MAX);
    shop->UpgradeButton("hp");
    EXPECT_EQ(coins(), INT_MAX - 250);
}

}  // namespace
