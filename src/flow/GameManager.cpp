/*
 * Keeps the player's progress in playerInfo, moves it to and from the saved values, and switches
 * between play, pause, win and lose through gameState and the global time scale. awake loads the
 * progress and enters Play; from then on update refreshes the coin label and, in Play, reads the
 * movement input. Saving has two steps: SavePlayerData sets the values in the store, and
 * SaveKeeper's save puts the store on disk. LevelRestart empties the store and sets erased_, which
 * the saves on the way out check before writing progress.
 */
#include "flow/GameManager.h"

#include <algorithm>
#include <cmath>

#include "flow/IfYouBuyItIGiveYouMoney.h"
#include "flow/PlayerVitals.h"
#include "platform/app/UrlOpener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/storage/SaveKeeper.h"
#include "platform/storage/SavedValues.h"
#include "platform/ui/Widgets.h"
#include "services/AdController.h"

namespace bl {

namespace {

// Win and LevelNext stop raising LevelCurrent at this number.
constexpr int kLastLevel = 10;
// An axis closer to zero than this counts as untouched.
constexpr float kStillAxis = 0.001f;
constexpr float kAdsPeriod = 180;

// A maximum of a vital from its upgrade level. A saved level outside 0..10 (a damaged or edited
// file) counts as the nearest end, so the maximum can neither wrap round nor go below 100.
float maximumFor(int level) { return static_cast<float>(std::clamp(level, 0, 10) * 100 + 100); }

}  // namespace

GameManager* GameManager::Instance(Engine& engine) { return lazyInstance<GameManager>(engine, "GameManager"); }

// ChangeState also sets the time scale to 1, so a scene entered while time stood still starts
// running.
void GameManager::awake() {
    LoadPlayerData();
    ChangeState("Play");
    engine().setTargetFrameRate(40);
}

void GameManager::update() {
    // The label is refreshed before the state check, so a change of balance also shows while the
    // game is paused, won or lost.
    if (Text* label = CurrencyText.get()) label->text = std::to_string(playerInfo.xpCurrency);
    if (gameState != GameState::Play) return;
    readJoystick();
}

void GameManager::readJoystick() {
    auto& input = engine().system<Input>();
    JoyPos = {input.axis("Horizontal"), input.axis("Vertical")};
    // The on-screen stick counts only when both axes are still, and then it replaces both values.
    // With Horizontal at 0.5 and Vertical at 0 the axes win and the stick is ignored.
    if (std::abs(JoyPos.x) < kStillAxis && std::abs(JoyPos.y) < kStillAxis)
        if (Joystick* stick = joystick.get()) JoyPos = {stick->horizontal(), stick->vertical()};
}

// The name must match a table entry exactly, case included. An unknown name leaves both gameState
// and the time scale as they were. isPause is a separate mark that this method does not touch.
void GameManager::ChangeState(std::string state) {
    struct Entry {
        const char* name;
        GameState state;
        float timeScale;
    };
    static constexpr Entry kStates[] = {{"Play", GameState::Play, 1},
                                        {"Pause", GameState::Pause, 0},
                                        {"Win", GameState::Win, 0},
                                        {"Lose", GameState::Lose, 0}};
    for (const Entry& e : kStates)
        if (state == e.name) {
            gameState = e.state;
            engine().setTimeScale(e.timeScale);
            return;
        }
    engine().log().warning("STATE NOT FOUND!");
}

void GameManager::StatePlay() { ChangeState("Play"); }

void GameManager::IsPauseTrue() { isPause = true; }

void GameManager::IsPauseFalse() {
    isPause = false;
    // The exact comparison with 0 works because the states set the scale to a literal 0 or 1.
    // gameState is not changed here.
    if (engine().time().timeScale == 0) {
        engine().setTimeScale(1);
        engine().system<AudioSystem>().setListenerVolume(1);
    }
}

// Without a saved key, the first three fields keep the value they already have, while those read
// with a second argument fall back to that default. A repeated call replaces the values in memory
// with the stored ones, so progress must be saved before loading again.
void GameManager::LoadPlayerData() {
    SavedValues& saved = engine().system<SaveKeeper>().values();
    PlayerData& p = playerInfo;
    if (saved.hasKey("LevelCurrent")) p.LevelCurrent = saved.getInt("LevelCurrent");
    if (saved.hasKey("LevelEnded")) p.LevelEnded = saved.getInt("LevelEnded");
    if (saved.hasKey("GAMEMODE")) p.GameMode = saved.getInt("GAMEMODE");
    if (saved.hasKey("xpCurrency")) p.xpCurrency = saved.getInt("xpCurrency");
    else saved.setInt("xpCurrency", 0);
    p.XP = saved.getInt("XP", 0);
    p.allyAmount = saved.getInt("allyAmount", 0);
    p.childAmount = saved.getInt("childAmount", 0);
    p.MyAlly = saved.getInt("MyAlly", 0);
    p.MyChildren = saved.getInt("MyChildren", 0);
    p.PLEVEL = saved.getInt("PLEVEL", 1);
    p.PENERGY = saved.getInt("PENERGY", 50);
    tutor = saved.getInt("tutor", 0);
    loadPlayerVitals();
}

// Works only when PlayerVitals sits on the manager's own object. With healthLvl 3 the health
// maximum is 3 * 100 + 100 = 400; with Skill_0_lvl 5 and horn 1 the damage multiplier is (0.5 + 1)
// * (1 + 1) = 3. The skill level is cast to float before the division, because 5 / 10 in integers
// would give 0.
void GameManager::loadPlayerVitals() {
    PlayerVitals* player = getComponent<PlayerVitals>();
    if (!player) return;
    SavedValues& saved = engine().system<SaveKeeper>().values();
    // Each damage skill level adds a tenth; the horn doubles the lot.
    float dmgMultiplier = (static_cast<float>(saved.getInt("Skill_0_lvl", 0)) / 10 + 1) *
                          (static_cast<float>(saved.getInt("horn", 0)) + 1);
    player->fillVitals(maximumFor(saved.getInt("healthLvl", 0)), maximumFor(saved.getInt("foodLvl", 0)),
                       maximumFor(saved.getInt("agilityLvl", 0)), dmgMultiplier);
}

// Changes the values in the store but does not flush them; callers that need them on disk call
// save afterwards. GAMEMODE is not written here, since the menu sets it.
void GameManager::SavePlayerData() {
    SavedValues& saved = engine().system<SaveKeeper>().values();
    const PlayerData& p = playerInfo;
    saved.setInt("LevelCurrent", p.LevelCurrent);
    saved.setInt("LevelEnded", p.LevelEnded);
    saved.setInt("MyChildren", p.MyChildren);
    saved.setInt("MyAlly", p.MyAlly);
    saved.setInt("allyAmount", p.allyAmount);
    saved.setInt("childAmount", p.childAmount);
    saved.setInt("XP", p.XP);
    saved.setInt("PLEVEL", p.PLEVEL);
    saved.setInt("xpCurrency", p.xpCurrency);
    // The mark only rises: replaying level 2 with level 6 open leaves it at 6.
    if (saved.getInt("MaxOpenLevel", 1) < p.LevelCurrent) saved.setInt("MaxOpenLevel", p.LevelCurrent);
}

void GameManager::onApplicationQuit() {
    quitting_ = true;
    if (!erased_) SavePlayerData();
}

void GameManager::onDestroy() {
    // The application's own end saves after onApplicationQuit; a manager made on demand outside
    // the game scene (the menu's reward) has no progress of its own to write.
    if (quitting_ || !getComponent<PlayerVitals>()) return;
    saveProgress();
}

// save runs even after an erase, so the emptied store reaches the disk while the old progress in
// memory does not.
void GameManager::saveProgress() {
    if (!erased_) SavePlayerData();
    engine().system<SaveKeeper>().save();
}

// LevelEnded takes the level number before the step. Winning level 3 gives LevelEnded 3 and
// LevelCurrent 4; winning level 10 leaves both at 10.
void GameManager::Win() {
    playerInfo.LevelEnded = playerInfo.LevelCurrent;
    // As with the next-level button, the last level is won again and again: there is no level
    // after it for the menu to open.
    playerInfo.LevelCurrent = std::min(saturatingAdd(playerInfo.LevelCurrent, 1), kLastLevel);
    // Saving after the step lets MaxOpenLevel rise to the new level, which opens it in the menu.
    SavePlayerData();
    gameState = GameState::Win;
    engine().setTimeScale(0);
    show(screenGame, false);
    show(screenWin, true);
    // Stores the clock's remainder within the period: at time 400 it is 400 - 2 * 180 = 40.
    engine().system<SaveKeeper>().values().setFloat("ADS_Timer",
                                    static_cast<float>(std::fmod(engine().time().time, kAdsPeriod)));
}

// Sets the state and the pause mark directly and leaves the time scale alone; ChangeState("Lose")
// is the call that sets it to 0.
void GameManager::Lose() {
    isPause = true;
    gameState = GameState::Lose;
    // The revival takes no coins, so the screen offers it for free rather than naming a price
    // (the balance plus 200) that nobody could pay and nothing charges.
    if (PlayerVitals* player = engine().findObjectOfType<PlayerVitals>()) player->offerContinue(0);
    engine().log().info("Lose");
    show(screenGame, false);
    show(screenLose, true);
    if (GameObject* sound = engine().find("soundWin"))
        if (auto* source = sound->getComponent<AudioSource>()) source->mute = true;
    write(CurrentLoseMoney, playerInfo.xpCurrency);
    write(CurrencyTextIfDeath, playerInfo.xpCurrency);
}

void GameManager::LevelNext() {
    if (playerInfo.LevelCurrent != kLastLevel) {
        SavePlayerData();
        playerInfo.LevelCurrent = std::min(saturatingAdd(playerInfo.LevelCurrent, 1), kLastLevel);
    }
    SavePlayerData();
    engine().setTimeScale(1);
    engine().loadScene("game");
}

// erased_ must be set before the scene is left: playerInfo still holds the old numbers, and
// onDestroy would otherwise write them back into the emptied store.
void GameManager::LevelRestart() {
    engine().system<SaveKeeper>().values().deleteAllExcept(kSettingsPrefix);
    erased_ = true;
    engine().setTimeScale(1);
    engine().loadScene("game");
}

void GameManager::AskLevelRestart() {
    if (!screenStartOver.get()) {
        LevelRestart();
        return;
    }
    show(screenStartOver, true);
}

void GameManager::CancelLevelRestart() { show(screenStartOver, false); }

// Any non-zero argument is stored as 1; the menu reads it once on start and resets it. Progress
// needs no save here because onDestroy writes it when the scene goes.
void GameManager::LoadMenu(int lvls) {
    engine().system<SaveKeeper>().values().setInt("lvls", lvls != 0 ? 1 : 0);
    engine().setTimeScale(1);
    engine().loadScene("menu");
}

// Changes the balance in memory only; the next SavePlayerData carries it to the store.
void GameManager::GetMoneyReward(int money) { playerInfo.addCoins(money); }

void GameManager::OpenShop_UpdateTextCoins() {
    write(CurrentLoseMoney, playerInfo.xpCurrency);
    write(CurrencyTextShop, playerInfo.xpCurrency);
}

void GameManager::SaveTutor() {
    SavedValues& saved = engine().system<SaveKeeper>().values();
    saved.setInt("tutor", 1);
    tutor = 1;
    // A "money" value of 0 means the gift is still due. getMoney changes it, so later calls pay
    // nothing; if the gift component is absent or disabled the value stays 0 and a later call can
    // still pay.
    if (saved.getInt("money", 0) == 0)
        if (auto* gift = getComponent<IfYouBuyItIGiveYouMoney>(); gift && gift->enabled()) gift->getMoney();
    // One flush after all the changes puts the tutorial mark, the gift's mark and its coins on
    // disk together.
    engine().system<SaveKeeper>().save();
}

// Lowers a cooldown above 45 to 45 and leaves a smaller one alone: 60 becomes 45, 30 stays 30.
// Without an existing controller it does nothing.
void GameManager::CheckTime() {
    auto* ads = Advertisements::AdController::Existing();
    if (ads && ads->cooldown >= 45) ads->cooldown = 45;
}

void GameManager::OpenGameURL(std::string sURL) { engine().system<UrlOpener>().open(sURL); }

// A reference that yields no object is skipped, so a scene may leave a screen unset.
void GameManager::show(const Ref<GameObject>& object, bool on) {
    if (GameObject* o = object.get()) o->setActive(on);
}

void GameManager::write(const Ref<Text>& label, int value) {
    if (Text* l = label.get()) l->text = std::to_string(value);
}

}  // namespace bl
