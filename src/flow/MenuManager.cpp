/*
 * Runs the menu on a small copy of the level progress. start fills the copy from the saved values,
 * uncovers the open levels and picks which panel to show. LoadLevel and LoadSurvival then write
 * the chosen mode and level back to the store and load "game", whose GameManager reads the same
 * keys. update only times the message about a locked level.
 */
#include "flow/MenuManager.h"

#include <cstdint>

#include "flow/GameManager.h"
#include "platform/app/UrlOpener.h"
#include "platform/core/Engine.h"
#include "platform/storage/SaveKeeper.h"
#include "platform/storage/SavedValues.h"
#include "platform/ui/Widgets.h"

namespace bl {

void MenuManager::start() {
    SavedValues& saved = engine().system<SaveKeeper>().values();
    if (saved.hasKey("LevelCurrent")) playerInfo.LevelCurrent = saved.getInt("LevelCurrent");
    if (saved.hasKey("LevelEnded")) playerInfo.LevelEnded = saved.getInt("LevelEnded");
    if (saved.hasKey("GAMEMODE")) playerInfo.GAMEMODE = saved.getInt("GAMEMODE");
    int maxOpen = saved.getInt("MaxOpenLevel", 1);
    // Brings the mark up to the current level before the covers are lifted. With LevelCurrent 4
    // and a mark of 1, maxOpen becomes 4 and entries 1 to 3 are hidden, which opens levels 2 to 4.
    // The loop subtracts in 64 bits so that the lowest int cannot overflow, and it stops at the
    // end of the list.
    if (playerInfo.LevelCurrent >= maxOpen) {
        saved.setInt("MaxOpenLevel", playerInfo.LevelCurrent);
        maxOpen = playerInfo.LevelCurrent;
    }
    // Level 1 is always open: its cover is never lifted.
    for (int k = 1; int64_t{k} <= int64_t{maxOpen} - 1 && k < static_cast<int>(locked.size()); ++k)
        show(locked[static_cast<size_t>(k)], false);
    // A one-time request from LoadMenu: it is cleared below, so the next visit opens on the mode
    // choice unless asked again.
    bool backFromLevel = saved.getInt("lvls", 0) != 0;
    show(modes, !backFromLevel);
    show(lvls, backFromLevel);
    saved.setInt("lvls", 0);
}

namespace {

constexpr float kLockedLineSeconds = 3;

}  // namespace

std::string MenuManager::lockedReason(int levelID) {
    return "Finish level " + std::to_string(levelID - 1) + " to open level " + std::to_string(levelID);
}

void MenuManager::update() {
    if (lockedShown_ <= 0) return;
    // Unscaled time keeps the message counting down even when the time scale is 0.
    lockedShown_ -= engine().time().unscaledDeltaTime;
    if (lockedShown_ <= 0)
        if (Text* line = lockedLine.get()) line->text.clear();
}

void MenuManager::LoadLevel(int levelID) {
    SavedValues& saved = engine().system<SaveKeeper>().values();
    // The saved mark decides, not the cover, so a press on a locked level is refused even if its
    // cover is missing. Each refused press restarts the message's three seconds.
    if (saved.getInt("MaxOpenLevel", 1) < levelID) {
        if (Text* line = lockedLine.get()) {
            line->text = lockedReason(levelID);
            lockedShown_ = kLockedLineSeconds;
        }
        return;
    }
    saved.setInt("lvls", 0);
    playerInfo.GAMEMODE = 0;
    playerInfo.LevelCurrent = levelID;
    // Must come before the scene loads, because the game scene takes its level and mode from the
    // store.
    writeProgress();
    show(textLoading, true);
    engine().log().info("Level " + std::to_string(levelID) + " loaded");
    engine().loadScene("game");
}

void MenuManager::LoadSurvival() {
    engine().log().info("SURVIVAL MODE ACTIVATED");
    // Only the mode changes; the level numbers are written back as the copy holds them.
    playerInfo.GAMEMODE = 1;
    writeProgress();
    show(textLoading, true);
    engine().loadScene("game");
}

void MenuManager::GetMoneyReward(int money) {
    if (GameManager* gm = GameManager::Instance(engine())) gm->playerInfo.addCoins(money);
}

void MenuManager::OpenGameURL(std::string sURL) { engine().system<UrlOpener>().open(sURL); }

void MenuManager::writeProgress() {
    SavedValues& saved = engine().system<SaveKeeper>().values();
    saved.setInt("LevelCurrent", playerInfo.LevelCurrent);
    saved.setInt("LevelEnded", playerInfo.LevelEnded);
    saved.setInt("GAMEMODE", playerInfo.GAMEMODE);
}

void MenuManager::show(const Ref<GameObject>& object, bool on) {
    if (GameObject* o = object.get()) o->setActive(on);
}

}  // namespace bl
