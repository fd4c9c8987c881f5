/*
 * Sells skill levels for skill points, and skill points for currency. The saved values are the
 * source of truth: a purchase writes them first, then UpdateWindow reads them back into the fields
 * and widgets, and UpdateStatsInOtherScripts turns them into multipliers for the player and the
 * cooldown buttons.
 */
#include "progression/SP_upgradeMenu.h"

#include "progression/UpgradeManager.h"

#include <algorithm>
#include <climits>
#include <string>

#include "flow/GameManager.h"
#include "platform/core/Engine.h"
#include "platform/storage/SaveKeeper.h"
#include "platform/storage/SavedValues.h"
#include "platform/ui/Button.h"
#include "platform/ui/Widgets.h"
#include "player/PlayerController.h"
#include "player/btnCd.h"

namespace bl {

namespace {

// Index 2 gives "Skill_2_lvl". The format must match the keys spelled out in the two update
// methods, or a bought level would not be read back.
std::string skillKey(int index) { return "Skill_" + std::to_string(index) + "_lvl"; }

// Saved counters rise by one at a time; one that already sits at the top stays there.
int plusOne(int v) { return v == INT_MAX ? v : v + 1; }

}  // namespace

// The player is looked up first because the stats update writes to it.
void SP_upgradeMenu::awake() {
    playerController = engine().findObjectOfType<PlayerController>();
    gameManager = engine().findObjectOfType<GameManager>();
    UpdateWindow();
    UpdateStatsInOtherScripts();
}

void SP_upgradeMenu::start() { UpdateWindow(); }

int SP_upgradeMenu::levelOf(int index) const {
    switch (index) {
        case 0: return UpgradeLevel_Damage;
        case 1: return UpgradeLevel_Speed;
        case 2: return UpgradeLevel_Dash;
        case 3: return UpgradeLevel_Herd;
        default: return 0;
    }
}

void SP_upgradeMenu::UpdateWindow() {
    SavedValues& saved = engine().system<SaveKeeper>().values();
    AvailableSP = saved.getInt("AvailableSkillPoints", 0);
    UpgradeLevel_Damage = saved.getInt("Skill_0_lvl", 0);
    UpgradeLevel_Speed = saved.getInt("Skill_1_lvl", 0);
    UpgradeLevel_Dash = saved.getInt("Skill_2_lvl", 0);
    UpgradeLevel_Herd = saved.getInt("Skill_3_lvl", 0);
    if (Text* t = Text_AvailableSkillPoints.get()) t->text = "SP: " + std::to_string(AvailableSP);
    struct Row {
        int level;
        Ref<Text>& need;
        Ref<Image>& bar;
        Ref<Button>& button;
    };
    // Levels are copied into the rows, so the table has to be built after the fields are read from
    // the store.
    const Row rows[] = {{UpgradeLevel_Damage, Text_SpNeedDamage, Bar_Damage, Button_UpgradeDamage},
                        {UpgradeLevel_Speed, Text_SpNeedSpeed, Bar_Speed, Button_UpgradeSpeed},
                        {UpgradeLevel_Dash, Text_SpNeedDash, Bar_Dash, Button_UpgradeDash},
                        {UpgradeLevel_Herd, Text_SpNeedHerd, Bar_Herd, Button_UpgradeHerd}};
    // The next level costs as many points as its number: at level 3 the label says "4 SP".
    for (const Row& r : rows)
        if (Text* t = r.need.get()) t->text = std::to_string(plusOne(r.level)) + " SP";
    if (Text* t = HerdMaxAmount.get()) t->text = std::to_string(UpgradeLevel_Herd);
    for (const Row& r : rows)
        if (Image* bar = r.bar.get()) bar->fillAmount = static_cast<float>(r.level) / MAXUPGRADE;
    for (const Row& r : rows) {
        // More points than the current level means at least the price of the next one: level 3
        // needs 4 points. The last level on sale is 10, bought from 9.
        if (Button* b = r.button.get()) b->interactable = AvailableSP > r.level && r.level <= 9;
        // Replaces the price written above once there is no further level.
        if (r.level >= MAXUPGRADE)
            if (Text* t = r.need.get()) t->text = "MAX";
    }
}

void SP_upgradeMenu::UpdateStatsInOtherScripts() {
    SavedValues& saved = engine().system<SaveKeeper>().values();
    if (PlayerController* pc = playerController.get()) {
        // Each damage level adds a tenth and the horn value multiplies the result: level 5 with
        // horn 1 gives 1.5 x 2 = 3.
        pc->dmg_multiplier = (static_cast<float>(saved.getInt("Skill_0_lvl", 0)) / 10 + 1) *
                             (static_cast<float>(saved.getInt("horn", 0)) + 1);
        // Speed starts at 0.7 and reaches 1 at level 9.
        pc->runSpeed_multiplier = static_cast<float>(saved.getInt("Skill_1_lvl", 0)) / 30 + 0.7f;
    }
    // Each level takes a tenth off the cooldowns: level 3 gives 0.7, and level 10 gives 0, with
    // which SetTimer starts no wait at all.
    float cooldown = static_cast<float>(saved.getInt("Skill_2_lvl", 0)) / -10 + 1;
    for (btnCd* cd : engine().findObjectsOfType<btnCd>())
        if (cd->enabled()) cd->CD_multiplier = cooldown;
}

void SP_upgradeMenu::BTN_UpgradeSkill(int index) {
    SavedValues& saved = engine().system<SaveKeeper>().values();
    std::string key = skillKey(index);
    // The new level is also the price: going from 2 to 3 with 5 points leaves 2.
    int level = plusOne(saved.getInt(key, 0));
    saved.setInt(key, level);
    int points = saved.getInt("AvailableSkillPoints", 0);
    // Subtracted in 64 bits and held at INT_MIN, so extreme saved values cannot overflow an int.
    saved.setInt("AvailableSkillPoints", static_cast<int>(std::max<int64_t>(int64_t{points} - level, INT_MIN)));
    UpdateWindow();
    UpdateStatsInOtherScripts();
    // A herd level also brings one more ally.
    if (index == 3)
        if (GameManager* m = gameManager.get()) {
            m->playerInfo.allyAmount = plusOne(m->playerInfo.allyAmount);
            // Stored with the herd level, so a flush keeps both or neither.
            saved.setInt("allyAmount", m->playerInfo.allyAmount);
        }
}

// Changes the store alone; the caller refreshes the window.
void SP_upgradeMenu::LvlUP() {
    SavedValues& saved = engine().system<SaveKeeper>().values();
    saved.setInt("AvailableSkillPoints", plusOne(saved.getInt("AvailableSkillPoints", 0)));
}

void SP_upgradeMenu::BTN_BuyExp() {
    GameManager* m = gameManager.get();
    if (!m) return;
    // A balance equal to the price is enough. A refusal returns before anything has changed.
    if (m->playerInfo.xpCurrency < kPointPrice) {
        UpgradeManager::refuse(NotEnoughVirtualCurrency.get(), UpgradeManager::kNotEnoughCoins);
        return;
    }
    LvlUP();
    UpdateWindow();
    m->playerInfo.xpCurrency -= kPointPrice;
    // Stored with the point, so a flush keeps both or neither.
    engine().system<SaveKeeper>().values().setInt("xpCurrency", m->playerInfo.xpCurrency);
    // Comes after the deduction so that the labels can show the new balance.
    m->OpenShop_UpdateTextCoins();
}

}  // namespace bl
