/*
 * Holds the game in Pause from start() until the panel is disabled; paused_ records that this
 * panel did it.
 */
#include "flow/TutorialPanel.h"

#include "flow/GameManager.h"
#include "platform/core/Engine.h"
#include "platform/storage/SaveKeeper.h"
#include "platform/storage/SavedValues.h"

namespace bl {

void TutorialPanel::start() {
    if (engine().system<SaveKeeper>().values().getInt("tutor", 0) == 1) {
        gameObject().setActive(false);
        return;
    }
    GameManager* gm = GameManager::Instance(engine());
    if (gm->gameState != GameManager::GameState::Play) return;
    gm->ChangeState("Pause");
    paused_ = true;
}

void TutorialPanel::onDisable() {
    if (!paused_) return;
    paused_ = false;
    GameManager* gm = GameManager::Instance(engine());
    // The state may have moved on while the panel was up; only a Pause is turned back to Play.
    if (gm->gameState == GameManager::GameState::Pause) gm->ChangeState("Play");
}

}  // namespace bl
