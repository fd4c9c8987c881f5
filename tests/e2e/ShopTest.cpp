/*
 * Plays the game scene from a seeded store, buys by scripted button clicks and checks the outcome
 * twice: in the report of the run and in the store it leaves behind. The local helper wraps the
 * shared session code and hands back only the report. Each test seeds its folder first, plays once
 * and reads the store after the game has ended. Script times matter: a screen has to be opened
 * before its buttons are clicked.
 */
#include <gtest/gtest.h>

#include "GameSession.h"

using namespace e2e;
using nlohmann::json;

namespace {

// The game scene from the store in `save`, played by `script` for `seconds`.
json play(const Scratch& s, const std::filesystem::path& save, const std::string& script, double seconds,
          const std::string& probes = "") {
    Session session;
    session.save = save;
    session.script = script;
    session.args = "--seconds " + std::to_string(seconds);
    session.probes = probes;
    Played p = e2e::play(s, "play", session);
    // A failed run is only recorded here, since a function that returns a value cannot use ASSERT.
    // The test goes on with whatever report there is.
    EXPECT_EQ(p.result.exitCode, 0) << p.result.err;
    return p.report;
}

}  // namespace

TEST(Shop, PurchasesAndSkillPointsChangeTheBirdAsPricedAndReachTheStore) {
    Scratch s;
    auto save = s / "save";
    seedStore(save, {{"xpCurrency", 20000}, {"tutor", 1}});
    // Two health levels cost 250 and 400, agility and food 200 each, and the three experience
    // purchases 300 together: 1350 in all, which leaves 18650 coins. The click on s1 must cost
    // nothing.
    json r = play(s, save,
                  "0.2 click btnOpenShop_UpdateAll\n"
                  "0.3 click btnUpgradeButton_hp\n0.4 click btnUpgradeButton_hp\n"
                  "0.5 click btnUpgradeButton_ag\n0.6 click btnUpgradeButton_fd\n"
                  "0.7 click btnUpgradeButton_s1\n"  // level 1: nothing happens
                  "0.8 click btnHide_screenShop\n0.9 click btnShow_screenSkills\n"
                  "1.0 click btnBTN_BuyExp\n1.1 click btnBTN_BuyExp\n1.2 click btnBTN_BuyExp\n"
                  "1.3 click btnBTN_UpgradeSkill_0\n1.4 click btnBTN_UpgradeSkill_1\n1.5 click btnBTN_UpgradeSkill_3\n"
                  "1.6 click btnHide_screenSkills\n",
                  2, "Progression/UpgradeManager.healthCount");
    EXPECT_EQ(r["state"], "Play") << "the screens are closed again";
    const json& p = r["player"];
    EXPECT_EQ(p["healthMax"], 300);
    EXPECT_EQ(p["energyMax"], 200);
    EXPECT_EQ(p["foodMax"], 200);
    EXPECT_NEAR(p["dmgMultiplier"].get<double>(), 1.1, 1e-6);
    EXPECT_NEAR(p["runSpeedMultiplier"].get<double>(), 0.7 + 1 / 30.0, 1e-6);
    EXPECT_EQ(r["progress"]["coins"], 20000 - 250 - 400 - 200 - 200 - 300);
    EXPECT_EQ(r["progress"]["allyAmount"], 1);
    // One probe was asked for, so the first entry is the one, without spelling out its key.
    EXPECT_EQ(r["probes"].begin().value(), 550) << "the next health level's price";
    EXPECT_EQ(storedInt(save, "healthLvl"), 2);
    EXPECT_EQ(storedInt(save, "agilityLvl"), 1);
    EXPECT_EQ(storedInt(save, "skillHeal"), 0);
    EXPECT_EQ(storedInt(save, "Skill_3_lvl"), 1);
    EXPECT_EQ(storedInt(save, "xpCurrency"), 20000 - 250 - 400 - 200 - 200 - 300);
}

TEST(Shop, ABirdThatWalksLongEnoughGainsLevelsAndCanBuyASkill) {
    Scratch s;
    auto save = s / "save";
    // Level 4 of experience from earlier play; 20 more seconds of walking make level 5.
    seedStore(save, {{"xpCurrency", 1000}, {"tutor", 1}, {"XP", 900}});
    // Walking for 24 seconds holds 23 full steps of 1.02 s; at 5 each that is 115, enough to lift
    // 900 past 1000. The skill is bought only after the walk, when level 5 is reached.
    json r = play(s, save,
                  "0 axis Vertical 1\n0 joystick 0.3 1\n"
                  "24 axis Vertical 0\n24 joystick 0 0\n"
                  "25 click btnOpenShop_UpdateAll\n25.1 click btnUpgradeButton_s1\n25.2 click btnHide_screenShop\n",
                  26, "btnSpellHeal/Button.interactable");
    EXPECT_GE(r["progress"]["xp"].get<int>(), 1000);
    EXPECT_EQ(r["progress"]["level"], 5);
    EXPECT_LT(r["progress"]["coins"].get<int>(), 1000) << "the heal skill was paid (walking may have found a coin or two)";
    EXPECT_EQ(storedInt(save, "skillHeal"), 1);
    EXPECT_EQ(storedInt(save, "PLEVEL"), 5);
    EXPECT_EQ(r["probes"].begin().value(), true) << "the heal button is on the game screen";
}
