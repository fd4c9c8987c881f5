/*
 * A purchase enters through UpgradeButton, which matches the button's text against two tables of
 * member pointers and hands the matching row to buyLevel or buyOnce. Both take the price from the
 * manager's xpCurrency, change the member the row points at and call SavePP, which writes the
 * members to the saved values, recomputes the player's maxima and flushes. LoadPP fills those same
 * members in awake; a save made before it would overwrite the stored progress with the members'
 * initial values.
 */
#include "progression/UpgradeManager.h"

#include <algorithm>

#include "flow/GameManager.h"
#include "platform/core/Engine.h"
#include "platform/storage/SaveKeeper.h"
#include "platform/storage/SavedValues.h"
#include "platform/ui/Button.h"
#include "platform/ui/Widgets.h"
#include "player/PlayerController.h"

namespace bl {

namespace {

constexpr int kSkillLevel = 5;
constexpr int kHornLevel = 26;
// Added to energyForMove at each agility level bought. The running total is saved rather than
// worked out from the level, so two levels add 40 to whatever was there.
constexpr float kAgilityEnergyForMove = 20;

void show(const Ref<GameObject>& object, bool on) {
    if (GameObject* o = object.get()) o->setActive(on);
}

void setInteractable(const Ref<Button>& button, bool on) {
    if (Button* b = button.get()) b->interactable = on;
}

void setFill(const Ref<Image>& bar, int level) {
    // The cast comes before the division, so level 7 fills 0.7 of the bar; whole-number division
    // would show nothing below level 10.
    if (Image* b = bar.get()) b->fillAmount = static_cast<float>(level) / UpgradeManager::kMaxLevel;
}

// At the top level the price formulas still give a number (linePrice(10) is 1200), so the label
// tests the level and not the price.
void setPrice(const Ref<Text>& label, int level, int price) {
    if (Text* l = label.get()) l->text = level > 9 ? "BOUGHT" : std::to_string(price);
}

// A saved level the game could never have written (negative, or past the top) counts as the
// nearest level it could.
int sane(int level) { return std::clamp(level, 0, UpgradeManager::kMaxLevel); }

}  // namespace

// One stat line as data: pointers to members let buyLevel serve health, agility and food with the
// same code.
struct UpgradeManager::Line {
    int UpgradeManager::*level;
    int (*price)(int);
    Ref<Button> UpgradeManager::*button;
    void (*refill)(PlayerController&);  // the bought vital back at its new maximum
    bool agility;
};

// A purchase made once: the flag goes from 0 to 1, and both the coin price and the player's level
// must be met.
struct UpgradeManager::OneTime {
    int UpgradeManager::*flag;
    int price;
    int playerLevel;
    Ref<GameObject> UpgradeManager::*gameButton;  // null for the horn
};

// Level 0 gives 100, level 3 gives 400 and level 10 gives 1100; a saved 15 is clamped and also
// gives 1100.
float UpgradeManager::maximumFor(int level) { return static_cast<float>(100 * sane(level) + 100); }

void UpgradeManager::awake() { LoadPP(); }

void UpgradeManager::LoadPP() {
    SavedValues& saved = engine().system<SaveKeeper>().values();
    healthLvl = sane(saved.getInt("healthLvl", 0));
    agilityLvl = sane(saved.getInt("agilityLvl", 0));
    foodLvl = sane(saved.getInt("foodLvl", 0));
    waterLvl = sane(saved.getInt("waterLvl", 0));
    skillHeal = saved.getInt("skillHeal", 0);
    skillSwipe = saved.getInt("skillSwipe", 0);
    skillSearch = saved.getInt("skillSearch", 0);
    Horn = saved.getInt("horn", 0);
    // The buttons are only switched on here; a skill not owned leaves its button as the scene set
    // it.
    if (skillHeal == 1) show(btnHeal, true);
    if (skillSwipe == 1) show(btnSwipe, true);
    if (skillSearch == 1) show(btnSearch, true);
    SkillsCostTextDisabler();
    // A line finished in an earlier session must have its button disabled at load, since buyLevel
    // does so only after a press.
    if (foodLvl == kMaxLevel) setInteractable(ButtonFood, false);
    if (healthLvl == kMaxLevel) setInteractable(ButtonHealth, false);
    if (agilityLvl == kMaxLevel) setInteractable(ButtonEnergy, false);
}

void UpgradeManager::SkillsCostTextDisabler() {
    // This order must match SkillsCostTexts; a shorter list is accepted and its missing entries
    // are skipped.
    const int owned[] = {skillHeal, skillSwipe, skillSearch};
    for (size_t i = 0; i < 3 && i < SkillsCostTexts.size(); ++i)
        if (owned[i] == 1) show(SkillsCostTexts[i], false);
}

void UpgradeManager::OpenShop_UpdateAll() {
    setFill(barHealthUpgrade, healthLvl);
    setFill(barWaterUpgrade, waterLvl);
    setFill(barAgilityUpgrade, agilityLvl);
    setFill(barFoodUpgrade, foodLvl);
    healthCount = healthPrice(healthLvl);
    waterCount = linePrice(waterLvl);
    agilityCount = linePrice(agilityLvl);
    foodCount = linePrice(foodLvl);
    setPrice(healthCountText, healthLvl, healthCount);
    setPrice(waterCountText, waterLvl, waterCount);
    setPrice(agilityCountText, agilityLvl, agilityCount);
    setPrice(foodCountText, foodLvl, foodCount);
}

// A text that matches no row buys nothing and raises no error.
void UpgradeManager::UpgradeButton(std::string varName) {
    using P = PlayerController;
    using U = UpgradeManager;
    static const std::pair<const char*, Line> kLines[] = {
        {"hp", {&U::healthLvl, &U::healthPrice, &U::ButtonHealth, [](P& p) { p.healFully(); }, false}},
        {"ag", {&U::agilityLvl, &U::linePrice, &U::ButtonEnergy, [](P& p) { p.fillEnergy(); }, true}},
        {"fd", {&U::foodLvl, &U::linePrice, &U::ButtonFood, [](P& p) { p.fillFood(); }, false}}};
    static const std::pair<const char*, OneTime> kOnce[] = {
        {"s1", {&U::skillHeal, 1000, kSkillLevel, &U::btnHeal}},
        {"s2", {&U::skillSwipe, 7000, kSkillLevel, &U::btnSwipe}},
        {"s3", {&U::skillSearch, 3000, kSkillLevel, &U::btnSearch}},
        {"Horn", {&U::Horn, 10000, kHornLevel, nullptr}}};
    for (const auto& [id, line] : kLines)
        if (varName == id) buyLevel(line);
    for (const auto& [id, item] : kOnce)
        if (varName == id) buyOnce(item);
    // Runs after the purchase so that the cost text of a skill just bought disappears at once.
    SkillsCostTextDisabler();
}

void UpgradeManager::buyLevel(const Line& line) {
    // A reference to the member itself, so the increase below is what SavePP and
    // OpenShop_UpdateAll then read.
    int& level = this->*line.level;
    GameManager* m = manager();
    if (level <= 9 && m) {
        // Priced from the level before the increase: health at level 2 costs 150 * 2 + 250 = 550,
        // and a balance of exactly 550 is enough.
        int price = line.price(level);
        if (m->playerInfo.xpCurrency < price) {
            notEnoughCoins();
        } else {
            m->playerInfo.xpCurrency -= price;
            level += 1;
            PlayerController* pc = PlayerController::Instance(engine());
            // Done before SavePP so that its flush includes the new energyForMove.
            if (line.agility && pc) {
                pc->energyForMove += kAgilityEnergyForMove;
                engine().system<SaveKeeper>().values().setFloat("energyForMove", pc->energyForMove);
            }
            SavePP();
            // The refill has to follow SavePP, which sets the new maxima: going from health level
            // 2 to 3 lifts healthMax from 300 to 400, and an earlier refill would work with the
            // old 300.
            if (pc) line.refill(*pc);
            m->OpenShop_UpdateTextCoins();
            OpenShop_UpdateAll();
        }
    }
    // Outside the purchase branch, so a press on a line already at the top also disables its
    // button.
    if (level == kMaxLevel) setInteractable(this->*line.button, false);
}

void UpgradeManager::buyOnce(const OneTime& item) {
    int& flag = this->*item.flag;
    GameManager* m = manager();
    if (!m || flag != 0) return;
    // The level is tested before the coins, so a player short of both is told about the level.
    if (m->playerInfo.PLEVEL < item.playerLevel) {
        refuse(NotEnoughVirtualCurrency.get(), "REACH LEVEL " + std::to_string(item.playerLevel) + " FIRST");
        return;
    }
    if (m->playerInfo.xpCurrency < item.price) {
        notEnoughCoins();
        return;
    }
    m->playerInfo.xpCurrency -= item.price;
    flag = 1;
    // The horn's row holds a null member pointer, which must not be applied to this object.
    if (item.gameButton) show(this->*item.gameButton, true);
    SavePP();
    m->OpenShop_UpdateTextCoins();
    OpenShop_UpdateAll();
}

void UpgradeManager::SavePP() {
    SavedValues& saved = engine().system<SaveKeeper>().values();
    saved.setInt("healthLvl", healthLvl);
    saved.setInt("agilityLvl", agilityLvl);
    saved.setInt("foodLvl", foodLvl);
    saved.setInt("waterLvl", waterLvl);
    saved.setInt("skillHeal", skillHeal);
    saved.setInt("skillSwipe", skillSwipe);
    saved.setInt("skillSearch", skillSearch);
    saved.setInt("horn", Horn);
    // Without a manager the stored balance is left alone rather than replaced.
    if (GameManager* m = manager()) saved.setInt("xpCurrency", m->playerInfo.xpCurrency);
    // The damage multiplier reads the horn back from the saved values, so this block must stay
    // below the setInt calls. Three damage skill levels and the horn give 1.3 * 2 = 2.6.
    if (PlayerController* pc = PlayerController::Instance(engine())) {
        pc->healthMax = maximumFor(healthLvl);
        pc->foodMax = maximumFor(foodLvl);
        pc->energyMax = maximumFor(agilityLvl);
        // Each damage skill level adds a tenth; the horn doubles the lot.
        pc->dmg_multiplier = (static_cast<float>(saved.getInt("Skill_0_lvl", 0)) / 10 + 1) *
                             (static_cast<float>(saved.getInt("horn", 0)) + 1);
    }
    engine().system<SaveKeeper>().save();
}

GameManager* UpgradeManager::manager() {
    // Looked up on first need and kept; the result can still be null, so callers test it.
    if (!gm) gm = GameManager::Instance(engine());
    return gm.get();
}

void UpgradeManager::notEnoughCoins() { refuse(NotEnoughVirtualCurrency.get(), kNotEnoughCoins); }

void UpgradeManager::refuse(GameObject* panel, const std::string& why) {
    if (!panel) return;
    // The text is set before the panel is activated, so it opens with the current reason. A panel
    // without a text child still opens.
    if (Text* line = panel->getComponentInChildren<Text>(true)) line->text = why;
    panel->setActive(true);
}

}  // namespace bl
