#pragma once
// The shop: three stat lines of ten levels (health, agility, food), a water line that is shown
// but not sold, three one-time skills and the horn. It keeps the owned levels and flags in the
// saved values, prices the next level, keeps the shop's bars, labels and buttons current and
// writes the new maxima into the player's controller.

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace bl {

class Button;
class GameManager;
class Image;
class Text;

class UpgradeManager : public Component {
public:
    static constexpr int kMaxLevel = 10;

    Ref<Image> barHealthUpgrade, barWaterUpgrade, barAgilityUpgrade, barFoodUpgrade;
    int healthLvl = 0, agilityLvl = 0, foodLvl = 0, waterLvl = 0;
    // Price of the next level; the designer's values until the shop first opens.
    int healthCount = 0, waterCount = 0, agilityCount = 0, foodCount = 0;
    Ref<Text> healthCountText, waterCountText, agilityCountText, foodCountText;
    Ref<GameObject> btnHeal, btnSwipe, btnSearch;  // game-screen skill buttons, shown once owned
    // Carried with the shop's data.
    Ref<GameObject> btnHealClose, btnSwipeClose, btnSearchClose, btnHornClose;
    Ref<GameObject> btnHealOpen, btnSwipeOpen, btnSearchOpen, btnHornOpen;
    Ref<GameManager> gm;  // empty: the scene's manager
    Ref<Button> ButtonHealth, ButtonFood, ButtonEnergy;
    Ref<GameObject> NotEnoughVirtualCurrency;
    std::vector<Ref<GameObject>> SkillsCostTexts;  // heal, swipe, search

    static constexpr double kMaxPrice = 2147483647;  // prices are never negative

    template <class T> static void describe(T& t) {
        using U = UpgradeManager;
        t.field("barHealthUpgrade", &U::barHealthUpgrade).field("barWaterUpgrade", &U::barWaterUpgrade)
            .field("barAgilityUpgrade", &U::barAgilityUpgrade).field("barFoodUpgrade", &U::barFoodUpgrade)
            .field("healthLvl", &U::healthLvl).field("agilityLvl", &U::agilityLvl)
            .field("foodLvl", &U::foodLvl).field("waterLvl", &U::waterLvl)
            .field("healthCount", &U::healthCount).within(0, kMaxPrice).field("waterCount", &U::waterCount).within(0, kMaxPrice)
            .field("agilityCount", &U::agilityCount).within(0, kMaxPrice).field("foodCount", &U::foodCount).within(0, kMaxPrice)
            .field("healthCountText", &U::healthCountText).field("waterCountText", &U::waterCountText)
            .field("agilityCountText", &U::agilityCountText).field("foodCountText", &U::foodCountText)
            .field("btnHeal", &U::btnHeal).field("btnSwipe", &U::btnSwipe).field("btnSearch", &U::btnSearch)
            .field("btnHealClose", &U::btnHealClose).field("btnSwipeClose", &U::btnSwipeClose)
            .field("btnSearchClose", &U::btnSearchClose).field("btnHornClose", &U::btnHornClose)
            .field("btnHealOpen", &U::btnHealOpen).field("btnSwipeOpen", &U::btnSwipeOpen)
            .field("btnSearchOpen", &U::btnSearchOpen).field("btnHornOpen", &U::btnHornOpen)
            .field("gm", &U::gm)
            .field("ButtonHealth", &U::ButtonHealth).field("ButtonFood", &U::ButtonFood)
            .field("ButtonEnergy", &U::ButtonEnergy)
            .field("NotEnoughVirtualCurrency", &U::NotEnoughVirtualCurrency)
            .field("SkillsCostTexts", &U::SkillsCostTexts)
            .template property<int>("skillHeal", [](const U& u) { return u.skillHeal; })
            .template property<int>("skillSwipe", [](const U& u) { return u.skillSwipe; })
            .template property<int>("skillSearch", [](const U& u) { return u.skillSearch; })
            .template property<int>("Horn", [](const U& u) { return u.Horn; })
            .method("UpgradeButton", &U::UpgradeButton)
            .method("OpenShop_UpdateAll", &U::OpenShop_UpdateAll)
            .method("SavePP", &U::SavePP);
    }

    // The handler of every purchase button: "hp", "ag", "fd", "s1", "s2", "s3" or "Horn".
    void UpgradeButton(std::string varName);
    // Prices, bars and labels afresh; the shop calls it when it opens.
    void OpenShop_UpdateAll();
    // Saves the levels, flags and coins, applies the maxima to the player and flushes.
    void SavePP();

    // The price of the level after `level` on each line.
    static int healthPrice(int level) { return 150 * level + 250; }
    static int linePrice(int level) { return 100 * level + 200; }
    // A vital's maximum for an upgrade level; saved levels outside 0..10 count as the nearest end.
    static float maximumFor(int level);

    int skillHealOwned() const { return skillHeal; }
    int skillSwipeOwned() const { return skillSwipe; }
    int skillSearchOwned() const { return skillSearch; }
    int hornOwned() const { return Horn; }

    void awake() override;

    // Opens the shop's refusal panel saying why: the coins, or the level a buy waits for.
    static void refuse(GameObject* panel, const std::string& why);
    static constexpr const char* kNotEnoughCoins = "NOT ENOUGH COINS";

private:
    struct Line;
    struct OneTime;

    void LoadPP();
    void SkillsCostTextDisabler();
    void buyLevel(const Line& line);
    void buyOnce(const OneTime& item);
    GameManager* manager();
    void notEnoughCoins();

    int skillHeal = 0, skillSwipe = 0, skillSearch = 0, Horn = 0;
};

}  // namespace bl
