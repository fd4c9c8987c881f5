#pragma once
// The heart of the game scene: the saved progress, the game state and the global time scale it
// drives, the play, win and lose screens, the shared joystick value, and the handlers of the
// level, menu, tutorial and reward buttons.

#include <cstdint>
#include <string>

#include "platform/content/EnumNames.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Saturating.h"
#include "platform/math/Vec.h"
#include "platform/settings/Settings.h"

namespace bl {

class Image;
class Joystick;
class Text;

class GameManager : public Component {
public:
    enum class GameState : int32_t { Play = 0, Pause = 1, Win = 2, Lose = 3 };

    // The saved progress of the player; every field is 0 until loaded.
    struct PlayerData {
        int32_t XP = 0;
        int32_t PLEVEL = 0;
        int32_t PHEALTH = 0;
        int32_t PENERGY = 0;
        int32_t PFOOD = 0;
        int32_t MyAlly = 0;
        int32_t MyChildren = 0;
        int32_t allyAmount = 0;
        int32_t childAmount = 0;
        int32_t xpCurrency = 0;  // the coin balance
        int32_t LevelCurrent = 0;
        int32_t LevelEnded = 0;
        int32_t GameMode = 0;  // 0 levels, 1 survival

        // Herd points come only from the herd skill's ten levels, and every ally, child point
        // and young one from a herd point: no herd counter gets past this.
        static constexpr int32_t kMaxHerd = 10;

        // Add to the coin balance and to the experience, stopping at the ends of the int range
        // instead of wrapping round when gifts, rewards and walks pile up.
        void addCoins(int64_t amount) { xpCurrency = saturatingAdd(xpCurrency, amount); }
        void addXP(int64_t amount) { XP = saturatingAdd(XP, amount); }

        template <class T> static void describe(T& t) {
            t.field("XP", &PlayerData::XP)
                .field("PLEVEL", &PlayerData::PLEVEL)
                .field("PHEALTH", &PlayerData::PHEALTH)
                .field("PENERGY", &PlayerData::PENERGY)
                .field("PFOOD", &PlayerData::PFOOD)
                .field("MyAlly", &PlayerData::MyAlly)
                .field("MyChildren", &PlayerData::MyChildren)
                .field("allyAmount", &PlayerData::allyAmount)
                .field("childAmount", &PlayerData::childAmount)
                .field("xpCurrency", &PlayerData::xpCurrency)
                .field("LevelCurrent", &PlayerData::LevelCurrent)
                .field("LevelEnded", &PlayerData::LevelEnded)
                .field("GameMode", &PlayerData::GameMode);
        }
    };

    Ref<GameObject> screenGame;
    Ref<GameObject> screenPause;  // switched by the buttons, never here
    Ref<GameObject> screenWin;
    Ref<GameObject> screenLose;
    Ref<GameObject> screenStartOver;  // the YES / NO question before START OVER erases
    Ref<GameObject> TextTowerAttack;
    Ref<GameObject> bntGold;
    GameState gameState = GameState::Play;
    Ref<GameObject> PL;  // the player's body
    std::string gameURL;
    Ref<Text> CurrentLoseMoney;
    bool isPause = false;
    Vec2 JoyPos;  // x: -1 left .. +1 right, y: -1 back .. +1 forward
    Ref<Joystick> joystick;
    PlayerData playerInfo;
    Ref<Text> CurrencyText;
    Ref<Text> CurrencyTextShop;
    Ref<Text> CurrencyTextIfDeath;
    Ref<Image> xpBar;

    template <class T> static void describe(T& t) {
        t.field("screenGame", &GameManager::screenGame)
            .field("screenPause", &GameManager::screenPause)
            .field("screenWin", &GameManager::screenWin)
            .field("screenLose", &GameManager::screenLose)
            .field("screenStartOver", &GameManager::screenStartOver)
            .field("TextTowerAttack", &GameManager::TextTowerAttack)
            .field("bntGold", &GameManager::bntGold)
            .field("gameState", &GameManager::gameState)
            .field("PL", &GameManager::PL)
            .field("gameURL", &GameManager::gameURL)
            .field("CurrentLoseMoney", &GameManager::CurrentLoseMoney)
            .field("isPause", &GameManager::isPause)
            .field("JoyPos", &GameManager::JoyPos)
            .field("joystick", &GameManager::joystick)
            .field("playerInfo", &GameManager::playerInfo)
            .field("CurrencyText", &GameManager::CurrencyText)
            .field("CurrencyTextShop", &GameManager::CurrencyTextShop)
            .field("CurrencyTextIfDeath", &GameManager::CurrencyTextIfDeath)
            .field("xpBar", &GameManager::xpBar)
            .template property<int>("tutor", [](const GameManager& g) { return g.tutor; })
            .method("ChangeState", &GameManager::ChangeState)
            .method("StatePlay", &GameManager::StatePlay)
            .method("IsPauseTrue", &GameManager::IsPauseTrue)
            .method("IsPauseFalse", &GameManager::IsPauseFalse)
            .method("LoadPlayerData", &GameManager::LoadPlayerData)
            .method("SavePlayerData", &GameManager::SavePlayerData)
            .method("Win", &GameManager::Win)
            .method("Lose", &GameManager::Lose)
            .method("LevelNext", &GameManager::LevelNext)
            .method("LevelRestart", &GameManager::LevelRestart)
            .method("AskLevelRestart", &GameManager::AskLevelRestart)
            .method("CancelLevelRestart", &GameManager::CancelLevelRestart)
            .method("LoadMenu", &GameManager::LoadMenu)
            .method("GetMoneyReward", &GameManager::GetMoneyReward)
            .method("OpenShop_UpdateTextCoins", &GameManager::OpenShop_UpdateTextCoins)
            .method("SaveTutor", &GameManager::SaveTutor)
            .method("CheckTime", &GameManager::CheckTime)
            .method("OpenGameURL", &GameManager::OpenGameURL);
    }

    // The cached manager, else the one in the scene, else a new object carrying a new one.
    static GameManager* Instance(Engine& engine);

    // Enters "Play", "Pause", "Win" or "Lose" and sets the time scale to 1 or 0; another name
    // logs "STATE NOT FOUND!". Called by buttons, tasks and the player's death.
    void ChangeState(std::string state);
    // ChangeState("Play"), for buttons.
    void StatePlay();
    // Marks the game paused; the pause button calls it.
    void IsPauseTrue();
    // Clears the pause mark and, if time stands still, restarts it at full volume.
    void IsPauseFalse();
    // Reads the saved progress into playerInfo and fills the player's vitals from the saved
    // upgrade levels; at creation, and again when the player's controller is created.
    void LoadPlayerData();
    // Writes playerInfo to the saved values and raises "MaxOpenLevel" to the current level.
    void SavePlayerData();
    // The level is won: moves to the next level, saves, stops time and shows the win screen.
    void Win();
    // The bird is lost: stops the game, shows the lose screen with the price of continuing and
    // the coins, and logs "Lose".
    void Lose();
    // The next-level button: saves, advances the level below the last one and reloads "game".
    void LevelNext();
    // Erases the saved progress and reloads "game"; the settings (keys that start with
    // kSettingsPrefix) stay. Runs from the YES of the start-over question.
    void LevelRestart();
    // The start-over button: asks first, on the panel `screenStartOver` (YES runs LevelRestart,
    // NO closes it); without that panel it erases at once.
    void AskLevelRestart();
    // The NO of the start-over question.
    void CancelLevelRestart();
    // Back to "menu", remembering under "lvls" whether it opens on the level list.
    void LoadMenu(int lvls);
    // Adds a reward's coins to the balance.
    void GetMoneyReward(int money);
    // Shows the balance on the shop's and the lose screen's coin labels.
    void OpenShop_UpdateTextCoins();
    // The tutorial was closed: saves it as seen, pays the first gift once, and flushes.
    void SaveTutor();
    // The advert cooldown cap; nothing yet.
    void CheckTime();
    // Opens a web address; nothing yet on this platform.
    void OpenGameURL(std::string sURL);

    int tutorDone() const { return tutor; }

    // Saved keys that start with this are the player's settings, not progress: START OVER
    // keeps them.
    static constexpr const char* kSettingsPrefix = Settings::kPrefix;

    void awake() override;
    void update() override;
    // A clean end of the application writes the progress back before the last flush.
    void onApplicationQuit() override;
    // Leaving the scene by any way (menu, next level, another scene) writes the progress back
    // and saves, as a clean end does.
    void onDestroy() override;

private:
    void loadPlayerVitals();
    void readJoystick();
    static void show(const Ref<GameObject>& object, bool on);
    static void write(const Ref<Text>& label, int value);

    // Writes the progress back and puts the store on disk.
    void saveProgress();

    int tutor = 0;
    // START OVER erased the store: the progress in memory must not come back on the way out.
    bool erased_ = false;
    bool quitting_ = false;
};

template <> struct EnumNames<GameManager::GameState> {
    static constexpr std::pair<GameManager::GameState, const char*> values[] = {
        {GameManager::GameState::Play, "Play"},
        {GameManager::GameState::Pause, "Pause"},
        {GameManager::GameState::Win, "Win"},
        {GameManager::GameState::Lose, "Lose"}};
};

}  // namespace bl
