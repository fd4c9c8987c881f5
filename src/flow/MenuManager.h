#pragma once
// The menu scene's manager: unlocks the level buttons from the saved progress, shows the mode
// choice or the level list, and starts a level or survival mode in the game scene.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Widgets.h"

namespace bl {

class MenuManager : public Component {
public:
    // The menu's copy of the level progress (not the game scene's record).
    struct PlayerData {
        int32_t LevelCurrent = 0;
        int32_t LevelEnded = 0;
        int32_t LevelMax = 0;  // carried
        int32_t GAMEMODE = 0;  // 0 levels, 1 survival

        template <class T> static void describe(T& t) {
            t.field("LevelCurrent", &PlayerData::LevelCurrent)
                .field("LevelEnded", &PlayerData::LevelEnded)
                .field("LevelMax", &PlayerData::LevelMax)
                .field("GAMEMODE", &PlayerData::GAMEMODE);
        }
    };

    Ref<GameObject> textLoading;
    Ref<GameObject> notUsed;  // "not" in content; carried
    Ref<GameObject> modes;
    Ref<GameObject> lvls;
    PlayerData playerInfo;
    std::vector<Ref<GameObject>> locked;  // entry k covers the button of level k + 1
    Ref<Text> lockedLine;                 // says, for a while, why a locked level did not start

    template <class T> static void describe(T& t) {
        t.field("textLoading", &MenuManager::textLoading)
            .field("not", &MenuManager::notUsed)
            .field("modes", &MenuManager::modes)
            .field("lvls", &MenuManager::lvls)
            .field("playerInfo", &MenuManager::playerInfo)
            .field("locked", &MenuManager::locked)
            .field("lockedLine", &MenuManager::lockedLine)
            .method("LoadLevel", &MenuManager::LoadLevel)
            .method("LoadSurvival", &MenuManager::LoadSurvival)
            .method("GetMoneyReward", &MenuManager::GetMoneyReward)
            .method("OpenGameURL", &MenuManager::OpenGameURL);
    }

    // Starts level `levelID` in the game scene, unless it is still locked.
    void LoadLevel(int levelID);
    void LoadSurvival();
    // Adds coins to the game manager's balance (one made on demand in the menu); not saved.
    void GetMoneyReward(int money);
    void OpenGameURL(std::string sURL);

    void start() override;
    void update() override;

    static std::string lockedReason(int levelID);

private:
    float lockedShown_ = 0;
    void writeProgress();
    static void show(const Ref<GameObject>& object, bool on);
};

}  // namespace bl
