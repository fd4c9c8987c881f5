/*
 * Sets up a scene in which the coin shop and the skill window run beside the player controller and
 * the game manager. The constructor opens the saved values in a temporary directory; buildShop()
 * then creates the widgets, hands them to UpgradeManager and SP_upgradeMenu, runs the test's own
 * configure step and lets one frame pass. Tests set and read coins in the game manager and look at
 * results through the pointers kept here, or in storage through stored().
 */
#pragma once
// The bird's scene of BirdFixture with the shop and the skill-point window beside it: bars,
// price labels, purchase buttons, the game-screen skill buttons (hidden until owned), the cost
// labels of the skills and the not-enough-coins panels. The saved values live in a file, so a
// test can read what reached storage.

#include "platform/content/ContentFixture.h"
#include "platform/storage/SaveKeeper.h"
#include "platform/ui/Button.h"
#include "player/BirdFixture.h"
#include "player/btnCd.h"
#include "progression/SP_upgradeMenu.h"
#include "progression/UpgradeManager.h"

namespace bl::test {

class ShopFixture : public BirdFixture {
protected:
    // Members are built before the constructor body runs, so the directory object is ready when
    // the saved values are opened at its path.
    TempDir saveDir;
    UpgradeManager* shop = nullptr;
    SP_upgradeMenu* skills = nullptr;
    GameObject* panel = nullptr;
    Text* panelText = nullptr;  // what the panel says
    GameObject* spPanel = nullptr;
    GameObject* btnHeal = nullptr;
    GameObject* btnSwipe = nullptr;
    GameObject* btnSearch = nullptr;
    // buildShop() appends three entries and does not empty the list first, so call it once for
    // each fixture.
    std::vector<GameObject*> costTexts;
    Image* bars[4] = {};          // health, water, agility, food
    Text* prices[4] = {};         // health, water, agility, food
    // The index is not shared with bars and prices: food is buyButtons[1] but bars[3], and water
    // has no button.
    Button* buyButtons[3] = {};   // health, food, agility
    Text* points = nullptr;
    Text* needs[4] = {};
    Image* skillBars[4] = {};
    Button* skillButtons[4] = {};
    Text* herdAmount = nullptr;
    btnCd* cooldown = nullptr;

    ShopFixture() { engine.system<SaveKeeper>().setValues(SavedValues::open(saveDir.path())); }

    // What a fresh start would read from storage.
    std::unique_ptr<SavedValues> stored() const { return SavedValues::open(saveDir.path()); }

    void buildShop(const std::function<void()>& configure = {}) {
        build([&] {
            GameObject& ui = engine.createHeldObject("shopUi", holder);
            panel = &engine.createHeldObject("NotEnoughVirtualCurrency", &ui);
            panelText = &engine.createHeldObject("notEnoughText", panel).addComponent<Text>();
            spPanel = &engine.createHeldObject("spNotEnough", &ui);
            // Both panels start hidden, so a test that finds one active knows it was shown after
            // this point.
            panel->setActive(false);
            spPanel->setActive(false);
            btnHeal = &engine.createHeldObject("btnHeal", screenGame);
            btnSwipe = &engine.createHeldObject("btnSwipe", screenGame);
            btnSearch = &engine.createHeldObject("btnSearch", screenGame);
            for (GameObject* b : {btnHeal, btnSwipe, btnSearch}) b->setActive(false);
            GameObject& cdOverlay = engine.createHeldObject("cd", screenGame);
            cooldown = &cdOverlay.addComponent<btnCd>();
            for (int i = 0; i < 3; ++i) costTexts.push_back(&engine.createHeldObject("cost" + std::to_string(i), &ui));
            // Each call of these helpers makes a new object, but all of one kind share a name, so
            // tell them apart by the pointers kept in the fixture, not by a search by name.
            auto label = [&] { return &engine.createHeldObject("label", &ui).addComponent<Text>(); };
            auto image = [&] { return &engine.createHeldObject("bar", &ui).addComponent<Image>(); };
            auto button = [&] { return &engine.createHeldObject("button", &ui).addComponent<Button>(); };
            for (int i = 0; i < 4; ++i) {
                bars[i] = image();
                prices[i] = label();
                needs[i] = label();
                skillBars[i] = image();
                skillButtons[i] = button();
            }
            for (auto& b : buyButtons) b = button();
            points = label();
            herdAmount = label();

            shop = &holder->addComponent<UpgradeManager>();
            shop->barHealthUpgrade = bars[0];
            shop->barWaterUpgrade = bars[1];
            shop->barAgilityUpgrade = bars[2];
            shop->barFoodUpgrade = bars[3];
            shop->healthCountText = prices[0];
            shop->waterCountText = prices[1];
            shop->agilityCountText = prices[2];
            shop->foodCountText = prices[3];
            shop->ButtonHealth = buyButtons[0];
            shop->ButtonFood = buyButtons[1];
            // The agility button belongs in the field named for energy.
            shop->ButtonEnergy = buyButtons[2];
            shop->btnHeal = btnHeal;
            shop->btnSwipe = btnSwipe;
            shop->btnSearch = btnSearch;
            shop->NotEnoughVirtualCurrency = panel;
            for (GameObject* c : costTexts) shop->SkillsCostTexts.emplace_back(c);

            skills = &ui.addComponent<SP_upgradeMenu>();
            skills->Text_AvailableSkillPoints = points;
            // needs, skillBars and skillButtons share one order: damage, speed, dash, herd.
            skills->Text_SpNeedDamage = needs[0];
            skills->Text_SpNeedSpeed = needs[1];
            skills->Text_SpNeedDash = needs[2];
            skills->Text_SpNeedHerd = needs[3];
            skills->Bar_Damage = skillBars[0];
            skills->Bar_Speed = skillBars[1];
            skills->Bar_Dash = skillBars[2];
            skills->Bar_Herd = skillBars[3];
            skills->Button_UpgradeDamage = skillButtons[0];
            skills->Button_UpgradeSpeed = skillButtons[1];
            skills->Button_UpgradeDash = skillButtons[2];
            skills->Button_UpgradeHerd = skillButtons[3];
            skills->HerdMaxAmount = herdAmount;
            // The skill window gets a panel of its own, not the shop's, so a test can tell which
            // of the two was shown.
            skills->NotEnoughVirtualCurrency = spPanel;
            // Runs after all the wiring, so a test can replace any of it or change saved values
            // before the first frame.
            if (configure) configure();
        });
        frames(1);
    }

    int coins() const { return gm->playerInfo.xpCurrency; }
    void setCoins(int c) { gm->playerInfo.xpCurrency = c; }
};

}  // namespace bl::test
