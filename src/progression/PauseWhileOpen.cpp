#include "progression/PauseWhileOpen.h"

#include "flow/GameManager.h"
#include "platform/core/Engine.h"

namespace bl {

// Found, never made: a screen hidden while the scene ends must not create a manager.
void PauseWhileOpen::onEnable() {
    GameManager* gm = engine().findObjectOfType<GameManager>();
    if (!gm || gm->gameState != GameManager::GameState::Play) return;
    gm->ChangeState("Pause");
    paused_ = true;
}

void PauseWhileOpen::onDisable() {
    if (!paused_) return;
    paused_ = false;
    GameManager* gm = engine().findObjectOfType<GameManager>();
    if (gm && gm->gameState == GameManager::GameState::Pause) gm->ChangeState("Play");
}

}  // namespace bl
