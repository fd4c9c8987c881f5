#pragma once
// The skill-point window: coins buy points (100 a point), points raise four skills of up to ten
// levels (damage, speed, dash, herd); raising level L to L + 1 costs L + 1 points. The saved
// values hold the truth; every operation reads them again before it shows anything.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace bl {

class Button;
class GameManager;
class Image;
class PlayerController;
class Text;

class SP_upgradeMenu : public Component {
public:
    static constexpr int MAXUPGRADE = 10;
    static constexpr int kPointPrice = 100;

    Ref<Text> Text_AvailableSkillPoints;
    Ref<Text> Text_SpNeedDamage, Text_SpNeedSpeed, Text_SpNeedDash, Text_SpNeedHerd;
    Ref<Text> HerdMaxAmount;
    Ref<Button> Button_UpgradeDamage, Button_UpgradeSpeed, Button_UpgradeDash, Button_UpgradeHerd;
    Ref<Image> Bar_Damage, Bar_Speed, Bar_Dash, Bar_Herd;
    int AvailableSP = 0;
    Ref<GameObject> NotEnoughVirtualCurrency;

    template <class T> static void describe(T& t) {
        using S = SP_upgradeMenu;
        t.field("Text_AvailableSkillPoints", &S::Text_AvailableSkillPoints)
            .field("Text_SpNeedDamage", &S::Text_SpNeedDamage).field("Text_SpNeedSpeed", &S::Text_SpNeedSpeed)
            .field("Text_SpNeedDash", &S::Text_SpNeedDash).field("Text_SpNeedHerd", &S::Text_SpNeedHerd)
            .field("HerdMaxAmount", &S::HerdMaxAmount)
            .field("Button_UpgradeDamage", &S::Button_UpgradeDamage)
            .field("Button_UpgradeSpeed", &S::Button_UpgradeSpeed)
            .field("Button_UpgradeDash", &S::Button_UpgradeDash)
            .field("Button_UpgradeHerd", &S::Button_UpgradeHerd)
            .field("Bar_Damage", &S::Bar_Damage).field("Bar_Speed", &S::Bar_Speed)
            .field("Bar_Dash", &S::Bar_Dash).field("Bar_Herd", &S::Bar_Herd)
            .field("AvailableSP", &S::AvailableSP)
            .field("NotEnoughVirtualCurrency", &S::NotEnoughVirtualCurrency)
            .template property<int>("UpgradeLevel_Damage", [](const S& s) { return s.UpgradeLevel_Damage; })
            .template property<int>("UpgradeLevel_Speed", [](const S& s) { return s.UpgradeLevel_Speed; })
            .template property<int>("UpgradeLevel_Dash", [](const S& s) { return s.UpgradeLevel_Dash; })
            .template property<int>("UpgradeLevel_Herd", [](const S& s) { return s.UpgradeLevel_Herd; })
            .method("BTN_UpgradeSkill", &S::BTN_UpgradeSkill)
            .method("BTN_BuyExp", &S::BTN_BuyExp)
            .method("LvlUP", &S::LvlUP);
    }

    // Raises skill `index` (0 damage, 1 speed, 2 dash, 3 herd) by one level for its points. The
    // window's buttons do the gating: it checks neither the points nor the top level.
    void BTN_UpgradeSkill(int index);
    // Buys one point for 100 coins.
    void BTN_BuyExp();
    // One more unspent point in the saved values.
    void LvlUP();

    int levelOf(int index) const;

    void awake() override;
    void start() override;

private:
    void UpdateWindow();
    void UpdateStatsInOtherScripts();

    Ref<PlayerController> playerController;
    Ref<GameManager> gameManager;
    int UpgradeLevel_Damage = 0, UpgradeLevel_Speed = 0, UpgradeLevel_Dash = 0, UpgradeLevel_Herd = 0;
};

}  // namespace bl
