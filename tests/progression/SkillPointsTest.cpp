/*
 * Checks how coins become skill points, how points become skill levels, and how experience becomes
 * the player level that unlocks shop skills. Tests seed saved values, build the scene, press the
 * window's methods and then compare the labels, the buttons and the factors on the bird. The price
 * of a skill level is its own number, so level 3 costs 3 points and all ten cost 1 + 2 + ... + 10
 * = 55.
 */
#include "progression/PlayerLevel.h"
#include "progression/ShopFixture.h"

using namespace bl;
using namespace bl::test;

namespace {

struct SkillPointsTest : ShopFixture {
    // Writes the saved value and leaves the labels alone. A window that is already built shows the
    // new number only after a purchase makes it read again.
    void givePoints(int n) { saved().setInt("AvailableSkillPoints", n); }
};

TEST_F(SkillPointsTest, AFreshWindowHasNoPointsAndNothingToBuy) {
    buildShop();
    EXPECT_EQ(points->text, "SP: 0");
    for (Text* n : needs) EXPECT_EQ(n->text, "1 SP");
    for (Image* b : skillBars) EXPECT_FLOAT_EQ(b->fillAmount, 0);
    for (Button* b : skillButtons) EXPECT_FALSE(b->interactable);
    EXPECT_FLOAT_EQ(pc->runSpeed_multiplier, 0.7f);
}

// The second press comes with no coins left, so it must show the panel and leave both the point
// and the balance as they were.
TEST_F(SkillPointsTest, APointCostsAHundredCoinsAndOpensEverySkill) {
    buildShop();
    setCoins(100);
    skills->BTN_BuyExp();
    EXPECT_EQ(coins(), 0);
    EXPECT_EQ(points->text, "SP: 1");
    EXPECT_EQ(saved().getInt("xpCurrency", -1), 0) << "the balance is stored with the point";
    for (Button* b : skillButtons) EXPECT_TRUE(b->interactable);
    skills->BTN_BuyExp();
    EXPECT_TRUE(spPanel->activeSelf());
    EXPECT_EQ(points->text, "SP: 1");
    EXPECT_EQ(coins(), 0);
}

TEST_F(SkillPointsTest, EachSkillLevelMovesItsFactorAsTheTableSays) {
    // index, the factor it moves at levels 0, 1 and 10.
    struct Case { int index; float at0, at1, at10; };
    // Damage gains 0.1 a level from 1, speed gains 1/30 a level from 0.7, and the cooldown factor
    // loses 0.1 a level until it reaches 0.
    const Case cases[] = {{0, 1.0f, 1.1f, 2.0f}, {1, 0.7f, 0.7f + 1.0f / 30, 0.7f + 10.0f / 30}, {2, 1.0f, 0.9f, 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        // Every case starts from an empty store and a new scene, otherwise levels bought for the
        // previous skill would shift the factors and the points.
        clear();
        saved().deleteAll();
        costTexts.clear();
        givePoints(55);
        buildShop();
        auto factor = [&] {
            return c.index == 0 ? pc->dmg_multiplier : c.index == 1 ? pc->runSpeed_multiplier : cooldown->CD_multiplier;
        };
        EXPECT_FLOAT_EQ(factor(), c.at0);
        skills->BTN_UpgradeSkill(c.index);
        EXPECT_FLOAT_EQ(factor(), c.at1);
        EXPECT_EQ(needs[c.index]->text, "2 SP");
        for (int i = 1; i < 10; ++i) skills->BTN_UpgradeSkill(c.index);
        // The cooldown factor ends at about 0, where a comparison relative to the value's size
        // would reject a tiny rounding remainder, so a fixed tolerance is used.
        EXPECT_NEAR(factor(), c.at10, 1e-5);
        EXPECT_EQ(needs[c.index]->text, "MAX");
        EXPECT_FALSE(skillButtons[c.index]->interactable);
        EXPECT_EQ(points->text, "SP: 0") << "a full skill costs 55 points";
        EXPECT_FLOAT_EQ(skillBars[c.index]->fillAmount, 1);
    }
}

TEST_F(SkillPointsTest, DamageWithTheHornDoubles) {
    givePoints(1);
    saved().setInt("horn", 1);
    buildShop();
    // Level 1 gives 1.1, and the horn doubles the whole factor rather than the bonus: 1.1 * 2 =
    // 2.2.
    skills->BTN_UpgradeSkill(0);
    EXPECT_FLOAT_EQ(pc->dmg_multiplier, 2.2f);
}

TEST_F(SkillPointsTest, TheHerdSkillAddsAHerdPointPerLevel) {
    // Three levels cost 1 + 2 + 3 = 6 points, so the balance ends at exactly 0.
    givePoints(6);
    buildShop();
    int before = gm->playerInfo.allyAmount;
    for (int i = 0; i < 3; ++i) skills->BTN_UpgradeSkill(3);
    EXPECT_EQ(gm->playerInfo.allyAmount, before + 3);
    EXPECT_EQ(saved().getInt("allyAmount"), before + 3);
    EXPECT_EQ(herdAmount->text, "3");
    EXPECT_EQ(points->text, "SP: 0");
}

TEST_F(SkillPointsTest, AButtonOpensOnlyWhenThePointsExceedTheLevel) {
    saved().setInt("Skill_1_lvl", 2);
    saved().setInt("Skill_0_lvl", 10);
    givePoints(3);
    buildShop();
    EXPECT_TRUE(skillButtons[1]->interactable) << "3 points buy level 3";
    EXPECT_FALSE(skillButtons[0]->interactable);
    EXPECT_EQ(needs[0]->text, "MAX") << "MAX even with points to spend";
    givePoints(2);
    skills->BTN_BuyExp();  // too few coins: the window is read again only on a purchase
    setCoins(100);
    skills->BTN_BuyExp();
    EXPECT_EQ(points->text, "SP: 3");
}

TEST_F(SkillPointsTest, ThePlayerLevelFollowsExperienceAndNeverFalls) {
    struct Case { long long xp; int level; };
    // Level n starts at 100 * n * (n - 1) / 2 experience: level 5 at 1000 and level 26 at 32500.
    // Negative experience counts as level 1, and INT_MAX must still give a level without
    // overflowing.
    const Case cases[] = {{-5, 1}, {0, 1}, {99, 1}, {100, 2}, {299, 2}, {300, 3}, {1000, 5},
                          {32499, 25}, {32500, 26}, {INT_MAX, 6554}};
    for (const Case& c : cases) EXPECT_EQ(PlayerLevel::levelFor(c.xp, 100), c.level) << c.xp;

    buildShop([&] { holder->addComponent<PlayerLevel>(); });
    EXPECT_EQ(gm->playerInfo.PLEVEL, 1);
    gm->playerInfo.XP = 1000;
    frames(1);
    EXPECT_EQ(gm->playerInfo.PLEVEL, 5);
    EXPECT_EQ(saved().getInt("PLEVEL"), 5);
    EXPECT_EQ(played("soundLvl"), 1);
    gm->playerInfo.XP = 0;
    frames(1);
    EXPECT_EQ(gm->playerInfo.PLEVEL, 5);
    // Experience is 0 again here, yet the kept level 5 still satisfies the level rule of the
    // skill, which costs 1000 coins.
    setCoins(1000);
    shop->UpgradeButton("s1");
    EXPECT_TRUE(btnHeal->activeSelf());
}

}  // namespace
