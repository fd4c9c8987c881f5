/*
 * Checks how GameManager carries a player's progress between the saved values, its own playerInfo
 * and the scenes. Most tests call the fixture's build(), whose callback runs when gm already
 * exists but has not yet read the progress, so values saved there are picked up at the start. The
 * tests then call gm or pc directly and read back saved(), the time scale, the screens and the
 * log. A requested scene load shows only after a frame, so those tests step one before they look
 * at the scene name.
 */
#include <cmath>

#include "flow/IfYouBuyItIGiveYouMoney.h"
#include "platform/content/ContentFixture.h"
#include "platform/storage/SaveKeeper.h"
#include "player/BirdFixture.h"

using namespace bl;
using namespace bl::test;

namespace {

using State = GameManager::GameState;

// Adds scene files to the bird's fixture. Tests that follow a scene load call withScenes() before
// build(); the others run without scene content.
struct GameManagerTest : BirdFixture {
    TempDir assets;
    ComponentRegistry registry;

    // Empty "game" and "menu" scenes, so that scene loads can be seen.
    void withScenes() {
        registerPlatformComponents(registry);
        assets.write("scenes/build-order.json", R"(["menu", "game"])");
        // Each scene holds one marker object, so finding gameMarker proves that the scene's
        // content was made and not just that its name changed.
        assets.write("scenes/game.json", R"({"objects": [{"name": "gameMarker"}]})");
        assets.write("scenes/menu.json", R"({"objects": [{"name": "menuMarker"}]})");
        engine.setContent(std::make_unique<JsonContent>(assets.path(), registry));
    }
};

// With an empty store the numbers come from defaults: player level 1, energy 50, level 0. The
// coins are the one value here that is also written at once.
TEST_F(GameManagerTest, AFirstLaunchStartsFromNothingAndWritesZeroCoins) {
    build();
    EXPECT_EQ(gm->playerInfo.xpCurrency, 0);
    ASSERT_TRUE(saved().hasKey("xpCurrency"));
    // The fallback of -1 tells a stored zero from a key that is absent, which a fallback of 0
    // would hide.
    EXPECT_EQ(saved().getInt("xpCurrency", -1), 0);
    EXPECT_EQ(gm->playerInfo.PLEVEL, 1);
    EXPECT_EQ(gm->playerInfo.LevelCurrent, 0);
    EXPECT_EQ(gm->playerInfo.PENERGY, 50);
    // The level is 0 in memory but has no key yet, so reading the progress must not write it back.
    EXPECT_FALSE(saved().hasKey("LevelCurrent"));
    EXPECT_EQ(gm->gameState, State::Play);
    EXPECT_EQ(engine.time().timeScale, 1);
    EXPECT_EQ(engine.time().targetFrameRate, 40);
    EXPECT_FLOAT_EQ(pc->healthMax, 100);
    EXPECT_FLOAT_EQ(pc->energyMax, 100);
    EXPECT_FLOAT_EQ(pc->foodMax, 100);
    EXPECT_FLOAT_EQ(pc->dmg_multiplier, 1);
}

// Every saved number differs from its first-launch default, so a key that is skipped or mixed up
// with another shows as a wrong value.
TEST_F(GameManagerTest, SavedProgressIsLoadedAndTheVitalsFollowTheUpgrades) {
    saved().setInt("xpCurrency", 150);
    saved().setInt("XP", 45);
    saved().setInt("PLEVEL", 4);
    saved().setInt("LevelCurrent", 3);
    saved().setInt("LevelEnded", 2);
    saved().setInt("GAMEMODE", 1);
    saved().setInt("MyAlly", 2);
    saved().setInt("allyAmount", 5);
    saved().setInt("tutor", 1);
    saved().setInt("healthLvl", 3);
    saved().setInt("foodLvl", 1);
    saved().setInt("agilityLvl", 2);
    build();
    const auto& p = gm->playerInfo;
    EXPECT_EQ(p.xpCurrency, 150);
    EXPECT_EQ(p.XP, 45);
    EXPECT_EQ(p.PLEVEL, 4);
    EXPECT_EQ(p.LevelCurrent, 3);
    EXPECT_EQ(p.LevelEnded, 2);
    EXPECT_EQ(p.GameMode, 1);
    EXPECT_EQ(p.MyAlly, 2);
    EXPECT_EQ(p.allyAmount, 5);
    EXPECT_EQ(gm->tutorDone(), 1);
    // Each upgrade level adds 100 to a base of 100: health level 3 gives 400, food level 1 gives
    // 200, and agility level 2 gives an energy of 300.
    EXPECT_FLOAT_EQ(pc->healthMax, 400);
    // The bird starts with its health filled to the upgraded maximum, not to the base of 100.
    EXPECT_FLOAT_EQ(pc->healthCurrent, 400);
    EXPECT_FLOAT_EQ(pc->foodMax, 200);
    EXPECT_FLOAT_EQ(pc->energyMax, 300);
}

// The two bonuses multiply: the factor is (1 + skill / 10), doubled if the horn is owned. Skill 5
// with the horn gives 1.5 * 2 = 3, where adding the bonuses would give 2.5.
TEST_F(GameManagerTest, TheDamageFactorGrowsATenthASkillLevelAndDoublesWithTheHorn) {
    struct Case { int skill, horn; float factor; };
    const Case cases[] = {{0, 0, 1}, {5, 0, 1.5f}, {0, 1, 2}, {5, 1, 3}, {10, 1, 4}};
    for (const Case& c : cases) {
        // A new engine for each case keeps the saved skill and horn of one case out of the next.
        Engine e;
        e.system<SaveKeeper>().values().setInt("Skill_0_lvl", c.skill);
        e.system<SaveKeeper>().values().setInt("horn", c.horn);
        // The object is held until both components are on it and released after that, and the
        // saved values are in place before it is made, so the factor is worked out from a complete
        // object.
        GameObject& o = e.createHeldObject("GameManager");
        o.addComponent<GameManager>();
        auto& p = o.addComponent<PlayerController>();
        e.release(o);
        EXPECT_FLOAT_EQ(p.dmg_multiplier, c.factor) << c.skill << " " << c.horn;
    }
}

// ChangeState takes the state by name and sets the time scale with it: 1 for Play and 0 for the
// other three. An unknown name leaves both as they were.
TEST_F(GameManagerTest, StatesSetTheTimeScaleAndUnknownNamesOnlyWarn) {
    build();
    struct Case { const char* name; State state; float scale; };
    // Play comes back at the end so that the step from a stopped state to a running one is covered
    // too.
    const Case cases[] = {{"Pause", State::Pause, 0}, {"Play", State::Play, 1}, {"Win", State::Win, 0},
                          {"Lose", State::Lose, 0}, {"Play", State::Play, 1}};
    for (const Case& c : cases) {
        gm->ChangeState(c.name);
        EXPECT_EQ(gm->gameState, c.state) << c.name;
        EXPECT_EQ(engine.time().timeScale, c.scale) << c.name;
    }
    // Starting from Pause makes a wrong fallback visible: if a bad name led to Play, both the
    // state and the time scale would change.
    gm->ChangeState("Pause");
    // Names are matched with their case, so "play" and "PLAY" are as unknown as the empty string.
    for (const char* bad : {"play", "PLAY", ""}) {
        gm->ChangeState(bad);
        EXPECT_EQ(gm->gameState, State::Pause) << bad;
        EXPECT_EQ(engine.time().timeScale, 0) << bad;
    }
    EXPECT_EQ(engine.log().countText("STATE NOT FOUND!"), 3);
    // Three warnings in total means one for each bad name and none for the valid names used before
    // them.
    EXPECT_EQ(engine.log().count(LogLevel::Warning), 3);
}

// Keyboard or pad axes win over the on-screen stick as soon as one of them moves past a small dead
// zone. The choice is made for the pair, not for each axis.
TEST_F(GameManagerTest, TheJoystickStandsInOnlyWhenBothAxesAreStill) {
    Joystick* stick = nullptr;
    build([&] {
        stick = &engine.createHeldObject("joystick", screenGame).addComponent<Joystick>();
        // The callback gives gm its joystick before the manager starts, as a scene would.
        gm->joystick = stick;
    });
    engine.system<Input>().setScriptedJoystick({-0.3f, 0.7f});
    struct Case { float x, y; Vec2 expected; };
    // In the first case 0.0005 and 0.0009 both count as still, so the stick's (-0.3, 0.7) is used.
    // In the second, x = 0.002 is enough to count as movement, and y stays 0 instead of taking the
    // stick's 0.7.
    const Case cases[] = {{0.0005f, 0.0009f, {-0.3f, 0.7f}}, {0.002f, 0, {0.002f, 0}}, {0, -0.5f, {0, -0.5f}}};
    for (const Case& c : cases) {
        holdAxes(c.x, c.y);
        frames(1);
        EXPECT_FLOAT_EQ(gm->JoyPos.x, c.expected.x) << c.x << " " << c.y;
        EXPECT_FLOAT_EQ(gm->JoyPos.y, c.expected.y) << c.x << " " << c.y;
    }
    gm->ChangeState("Pause");
    holdAxes(1, 1);
    frames(1);
    // The value kept is the -0.5 of the last case above; had the axes been read during Pause, it
    // would be 1.
    EXPECT_FLOAT_EQ(gm->JoyPos.y, -0.5f) << "outside Play the last value is kept";
}

// The label is refreshed by the frame, not by GetMoneyReward, and the refresh must not depend on
// Play: a reward can come while the game is paused.
TEST_F(GameManagerTest, TheCoinLabelFollowsTheBalanceInEveryState) {
    build();
    gm->ChangeState("Pause");
    gm->GetMoneyReward(75);
    frames(1);
    EXPECT_EQ(coins->text, "75");
    EXPECT_FALSE(saved().getInt("xpCurrency", -1) == 75) << "a reward is not saved by itself";
}

// SavePlayerData always stores the current level, but treats MaxOpenLevel as a high-water mark.
// Going back to level 3 with 5 open keeps 5; reaching 3 with 2 open raises it to 3.
TEST_F(GameManagerTest, SavingRaisesTheHighestOpenLevelButNeverLowersIt) {
    // A maxOpen of -1 stands for a store without that key.
    struct Case { int current, maxOpen, stored; };
    const Case cases[] = {{3, 2, 3}, {3, 5, 5}, {1, -1, 1}, {4, -1, 4}};
    for (const Case& c : cases) {
        Engine e;
        if (c.maxOpen >= 0) e.system<SaveKeeper>().values().setInt("MaxOpenLevel", c.maxOpen);
        // The object has no PlayerController, so this also shows that saving works for a manager
        // on its own.
        GameObject& o = e.createObject("GameManager");
        auto& g = o.addComponent<GameManager>();
        g.playerInfo.LevelCurrent = c.current;
        g.SavePlayerData();
        EXPECT_EQ(e.system<SaveKeeper>().values().getInt("LevelCurrent"), c.current);
        // Without a mark, level 1 writes none, since it is no gain over the start; level 4 without
        // a mark writes 4. The stored value of the level 1 case is therefore not compared.
        if (c.maxOpen < 0 && c.current <= 1) EXPECT_FALSE(e.system<SaveKeeper>().values().hasKey("MaxOpenLevel"));
        else EXPECT_EQ(e.system<SaveKeeper>().values().getInt("MaxOpenLevel"), c.stored) << c.current << " " << c.maxOpen;
    }
}

// The mode is changed in memory to 1 on purpose: the missing GAMEMODE key then shows that saving
// leaves it out, and not just that it had nothing new to store.
TEST_F(GameManagerTest, SavingWritesTheProgressButNotTheModeEnergyOrTutorial) {
    build();
    auto& p = gm->playerInfo;
    p.XP = 12;
    p.xpCurrency = 340;
    p.MyChildren = 2;
    p.childAmount = 3;
    p.GameMode = 1;
    gm->SavePlayerData();
    EXPECT_EQ(saved().getInt("XP"), 12);
    EXPECT_EQ(saved().getInt("xpCurrency"), 340);
    EXPECT_EQ(saved().getInt("MyChildren"), 2);
    EXPECT_EQ(saved().getInt("childAmount"), 3);
    // PLEVEL was not touched by the test, yet it is written with its default of 1.
    EXPECT_EQ(saved().getInt("PLEVEL"), 1);
    for (const char* key : {"GAMEMODE", "PENERGY", "tutor"}) EXPECT_FALSE(saved().hasKey(key)) << key;
}

// Lose() differs from ChangeState("Lose"): it sets the same state but keeps the time scale at 1,
// and it also swaps the screens and sets the pause flag.
TEST_F(GameManagerTest, LosingOffersAFreeContinueAndShowsTheLoseScreen) {
    build();
    Text* loseMoney = &engine.createObject("loseMoney").addComponent<Text>();
    gm->CurrentLoseMoney = loseMoney;
    gm->playerInfo.xpCurrency = 150;
    gm->Lose();
    EXPECT_EQ(textTotem->text, "CONTINUE FOR FREE");
    // The price of the continue is held in the player controller, and the label on the lose screen
    // has to agree with it.
    EXPECT_EQ(pc->scoresTotem, 0);
    // The lose screen shows the whole balance, not the coins won in this run.
    EXPECT_EQ(loseMoney->text, "150");
    EXPECT_EQ(gm->gameState, State::Lose);
    EXPECT_TRUE(gm->isPause);
    EXPECT_EQ(engine.time().timeScale, 1) << "losing leaves the time scale alone";
    EXPECT_FALSE(screenGame->activeSelf());
    EXPECT_TRUE(screenLose->activeSelf());
    EXPECT_TRUE(engine.find("soundWin")->getComponent<AudioSource>()->mute);
    EXPECT_EQ(engine.log().countText("Lose"), 1);
    EXPECT_EQ(gm->playerInfo.xpCurrency, 150) << "nothing charges the price";
}

// The screen names what continuing costs, and continuing costs exactly that: nothing, whatever
// the balance (it once named the balance plus 200 and then took nothing).
TEST_F(GameManagerTest, ContinuingCostsWhatTheLoseScreenSays) {
    build();
    // The balances run from nothing to the largest int, to which no price could be added without
    // an overflow.
    for (int coins : {0, 150, 100140, INT32_MAX}) {
        SCOPED_TRACE(coins);
        gm->playerInfo.xpCurrency = coins;
        gm->Lose();
        EXPECT_EQ(textTotem->text, "CONTINUE FOR FREE");
        pc->NewLife();
        // The return to Play is looked at after ten frames, not straight after NewLife().
        frames(10);
        EXPECT_EQ(gm->gameState, State::Play);
        EXPECT_EQ(gm->playerInfo.xpCurrency, coins) << "continuing took coins";
    }
}

// Win() records the level just played as LevelEnded, moves LevelCurrent one on, and saves both the
// new level and the open mark in the same call: 4 becomes ended 4, current 5.
TEST_F(GameManagerTest, WinningMovesToTheNextLevelAndSavesIt) {
    build([&] { saved().setInt("LevelCurrent", 4); });
    // Some frames pass first so that the clock has moved when Win() stores the timer.
    frames(10);
    gm->Win();
    EXPECT_EQ(gm->playerInfo.LevelEnded, 4);
    EXPECT_EQ(gm->playerInfo.LevelCurrent, 5);
    EXPECT_EQ(saved().getInt("LevelCurrent"), 5);
    EXPECT_EQ(saved().getInt("MaxOpenLevel"), 5);
    EXPECT_EQ(gm->gameState, State::Win);
    // Winning stops time, while losing does not.
    EXPECT_EQ(engine.time().timeScale, 0);
    EXPECT_FALSE(screenGame->activeSelf());
    EXPECT_TRUE(screenWin->activeSelf());
    // The timer is stored as the engine's time modulo 180, so a win at 200 seconds would store 20.
    // The fallback of -1 makes a missing key fail, and the tolerance allows for the rounding to
    // float.
    EXPECT_NEAR(saved().getFloat("ADS_Timer", -1), std::fmod(engine.time().time, 180.0), 1e-4);
}

TEST_F(GameManagerTest, PlayerWinShowsTheWinScreenWithItsJingle) {
    build();
    // Nothing hands this object to the game, so it must be found by its name to be hidden.
    GameObject& menu = engine.createObject("GameMenu");
    pc->WINWIN();
    EXPECT_EQ(played("soundWin"), 1);
    EXPECT_FALSE(menu.activeSelf());
    EXPECT_EQ(gm->gameState, State::Win);
}

// LevelNext stores the next level, capped at 10: 4 gives 5, and 10 stays 10. It also restarts
// time, which a win has stopped, before the game scene is loaded again.
TEST_F(GameManagerTest, TheNextLevelStopsAtTenAndReloadsTheGame) {
    withScenes();
    struct Case { int level, stored; };
    for (const Case& c : {Case{4, 5}, Case{10, 10}}) {
        // Each round starts in the menu, so the name "game" at the end can come only from the load
        // that LevelNext asked for.
        engine.loadSceneNow("menu");
        build([&] { saved().setInt("LevelCurrent", c.level); });
        engine.setTimeScale(0);
        gm->LevelNext();
        EXPECT_EQ(saved().getInt("LevelCurrent"), c.stored) << c.level;
        EXPECT_EQ(engine.time().timeScale, 1);
        frames(1);
        EXPECT_EQ(engine.sceneName(), "game");
        EXPECT_NE(engine.find("gameMarker"), nullptr);
    }
}

// The keys are gone as soon as LevelRestart returns, and the scene changes a frame later. Settings
// under GameManager::kSettingsPrefix are an exception, which a later test covers.
TEST_F(GameManagerTest, StartingOverErasesEverySavedValue) {
    withScenes();
    build([&] {
        saved().setInt("xpCurrency", 900);
        saved().setInt("healthLvl", 2);
        saved().setInt("tutor", 1);
    });
    gm->LevelRestart();
    EXPECT_FALSE(saved().hasKey("xpCurrency"));
    EXPECT_FALSE(saved().hasKey("healthLvl"));
    frames(1);
    EXPECT_EQ(engine.sceneName(), "game");
}

// The "lvls" value is a note for the menu scene, telling it which panel to open. LoadMenu stores
// it as 0 or 1, so an argument of 7 becomes 1.
TEST_F(GameManagerTest, BackToTheMenuRemembersWhetherTheLevelListWasAsked) {
    withScenes();
    struct Case { int arg, stored; };
    for (const Case& c : {Case{1, 1}, Case{0, 0}, Case{7, 1}}) {
        engine.loadSceneNow("game");
        build();
        engine.setTimeScale(0);
        gm->LoadMenu(c.arg);
        EXPECT_EQ(saved().getInt("lvls", -1), c.stored) << c.arg;
        EXPECT_EQ(engine.time().timeScale, 1);
        frames(1);
        EXPECT_EQ(engine.sceneName(), "menu");
    }
}

// IsPauseFalse acts on time and volume only if the time scale is 0. Slow motion at 0.5 and a
// lowered volume of 0.2 must survive a resume, or ending a pause would cancel them.
TEST_F(GameManagerTest, ResumingRestoresTimeOnlyFromAFullStop) {
    build();
    engine.setTimeScale(0.5f);
    gm->IsPauseTrue();
    EXPECT_TRUE(gm->isPause);
    audio().setListenerVolume(0.2f);
    gm->IsPauseFalse();
    EXPECT_FALSE(gm->isPause);
    EXPECT_EQ(engine.time().timeScale, 0.5f);
    EXPECT_FLOAT_EQ(audio().listenerVolume(), 0.2f);
    engine.setTimeScale(0);
    gm->IsPauseFalse();
    EXPECT_EQ(engine.time().timeScale, 1);
    EXPECT_FLOAT_EQ(audio().listenerVolume(), 1);
}

// The saved "tutor" mark decides whether the gift is still due, so the mark and the coins must
// reach the disk together: with the mark alone, the player would lose the gift for good.
TEST_F(GameManagerTest, TheTutorialGiftIsGivenOnceAndFlushed) {
    TempDir dir;
    // The store is backed by a real folder here, so that a second reader can show what was written
    // to disk.
    engine.system<SaveKeeper>().setValues(SavedValues::open(dir.path()));
    build([&] { holder->addComponent<IfYouBuyItIGiveYouMoney>(); });
    gm->SaveTutor();
    EXPECT_EQ(gm->playerInfo.xpCurrency, 100000);
    EXPECT_EQ(saved().getInt("money"), 100);
    gm->SaveTutor();
    EXPECT_EQ(gm->playerInfo.xpCurrency, 100000) << "a second tutorial grants nothing";
    // Opening the folder anew passes by the values held in memory by the first store.
    auto reread = SavedValues::open(dir.path());
    EXPECT_EQ(reread->getInt("tutor"), 1);
    EXPECT_EQ(reread->getInt("money"), 100);
    EXPECT_EQ(reread->getInt("xpCurrency"), 100000) << "the coins are stored with the mark of the gift";
}

// Disabling the gift component stops the grant but not the tutorial's own mark, which is still
// saved as 1.
TEST_F(GameManagerTest, ADisabledGiftGivesNothing) {
    build([&] { holder->addComponent<IfYouBuyItIGiveYouMoney>().setEnabled(false); });
    gm->SaveTutor();
    EXPECT_EQ(gm->playerInfo.xpCurrency, 0);
    EXPECT_FALSE(saved().hasKey("money"));
    EXPECT_EQ(saved().getInt("tutor"), 1);
}

TEST_F(GameManagerTest, InstanceFindsTheSceneManager) {
    build();
    EXPECT_EQ(GameManager::Instance(engine), gm);
}

// With no build() there is no manager in the scene. Instance() then makes one which still loads
// the saved coins, but it has no PlayerController, so code that goes through Instance() can't
// count on one.
TEST_F(GameManagerTest, InstanceMakesABareManagerWhenTheSceneHasNone) {
    saved().setInt("xpCurrency", 30);
    GameManager* made = GameManager::Instance(engine);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->gameObject().name(), "GameManager");
    EXPECT_EQ(made->playerInfo.xpCurrency, 30);
    EXPECT_EQ(made->getComponent<PlayerController>(), nullptr);
    // A second call must find the manager made by the first; two of them would hold separate
    // copies of the progress.
    EXPECT_EQ(GameManager::Instance(engine), made);
}

}  // namespace

namespace {

// Changes to playerInfo stay in memory until something saves them, and quitting is one such
// moment.
TEST_F(GameManagerTest, AtTheEndOfTheApplicationTheProgressIsWrittenBack) {
    build();
    frames(1);
    gm->playerInfo.xpCurrency = 760;
    gm->playerInfo.XP = 45;
    EXPECT_EQ(saved().getInt("xpCurrency", -1), 0) << "nothing written during play";
    engine.quit();
    EXPECT_EQ(saved().getInt("xpCurrency", -1), 760);
    EXPECT_EQ(saved().getInt("XP", -1), 45);
}

}  // namespace

namespace {

// Leaving through the manager's own methods and leaving by a plain scene load must both save, so
// the write cannot live in the button handlers alone.
TEST_F(GameManagerTest, EveryWayOutOfTheSceneWritesTheProgressBack) {
    withScenes();
    enum Way { kMenu, kNextLevel, kOtherScene };
    struct Case {
        const char* way;
        Way leave;
    };
    const Case cases[] = {{"MENU", kMenu}, {"NEXT LEVEL", kNextLevel}, {"another scene", kOtherScene}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.way);
        // The store outlives the scenes, so it is emptied first; otherwise the second and third
        // way could pass on what the first one wrote.
        saved().deleteAll();
        engine.loadSceneNow("game");
        build([&] { saved().setInt("tutor", 1); });
        gm->playerInfo.addXP(45);
        gm->playerInfo.addCoins(70);
        gm->playerInfo.MyAlly = 2;
        switch (c.leave) {
            case kMenu: gm->LoadMenu(1); break;
            case kNextLevel: gm->LevelNext(); break;
            // No method of the manager is called here: the write has to come from the scene being
            // left.
            case kOtherScene: engine.loadScene("menu"); break;
        }
        frames(1);
        EXPECT_EQ(saved().getInt("XP", -1), 45);
        EXPECT_EQ(saved().getInt("xpCurrency", -1), 70);
        EXPECT_EQ(saved().getInt("MyAlly", -1), 2);
    }
}

// AskLevelRestart only shows the panel, CancelLevelRestart hides it, and LevelRestart does the
// erasing. This is the one way out of the scene that must not save on leaving, or the old progress
// would come straight back.
TEST_F(GameManagerTest, StartOverAsksFirstAndOnlyYesErasesTheProgressButNotTheSettings) {
    withScenes();
    engine.loadSceneNow("game");
    build([&] {
        saved().setInt("xpCurrency", 900);
        saved().setInt("tutor", 1);
        // A key under the settings prefix stands for the player's own choices, which are not
        // progress.
        saved().setString(std::string(GameManager::kSettingsPrefix) + "keys.btnFly", "J");
    });
    GameObject& panel = engine.createObject("screenStartOver");
    panel.setActive(false);
    gm->screenStartOver = &panel;
    // These 30 XP exist only in memory, so an XP key found after the restart could come only from
    // a save on the way out.
    gm->playerInfo.addXP(30);

    gm->AskLevelRestart();
    frames(1);
    EXPECT_TRUE(panel.activeSelf()) << "the question is shown";
    EXPECT_EQ(saved().getInt("xpCurrency"), 900) << "nothing erased on the first tap";
    EXPECT_EQ(engine.sceneName(), "game");
    gm->CancelLevelRestart();
    EXPECT_FALSE(panel.activeSelf());
    EXPECT_EQ(saved().getInt("xpCurrency"), 900) << "NO keeps everything";

    gm->AskLevelRestart();
    gm->LevelRestart();
    frames(1);
    EXPECT_NE(engine.find("gameMarker"), nullptr) << "the game starts again";
    EXPECT_FALSE(saved().hasKey("tutor"));
    EXPECT_FALSE(saved().hasKey("XP")) << "the progress in memory is not written back on the way out";
    EXPECT_EQ(saved().getString(std::string(GameManager::kSettingsPrefix) + "keys.btnFly"), "J");
}

// LevelEnded keeps the level that was played, while the next level is capped at 10: 9 leads to 10,
// and 10 stays. For INT_MAX the cap has to be applied without first adding one, which would
// overflow.
TEST_F(GameManagerTest, WinningTheLastLevelStaysOnIt) {
    struct Case { int level, ended, stored; };
    for (const Case& c : {Case{4, 4, 5}, Case{9, 9, 10}, Case{10, 10, 10}, Case{INT_MAX, INT_MAX, 10}}) {
        SCOPED_TRACE(c.level);
        build([&] { saved().setInt("LevelCurrent", c.level); });
        gm->Win();
        EXPECT_EQ(gm->playerInfo.LevelEnded, c.ended);
        EXPECT_EQ(saved().getInt("LevelCurrent"), c.stored);
        // Removes what this round built before the next one builds its own.
        clear();
    }
}

}  // namespace
