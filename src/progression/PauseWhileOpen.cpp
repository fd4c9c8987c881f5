#include "progression/PauseWhileOpen.h"

#include "flow/GameManager.h"
#include "platform/core/Engine.h"

namespace bl {

void PauseWhileOpen::onEnable() { holdStill(); }

// Each frame, as a resume can come from the pause menu or a task's panel while the screen shows.
void PauseWhileOpen::update() { holdStill(); }

GameManager* PauseWhileOpen::manager() {
    if (!gm_) gm_ = engine().findObjectOfType<GameManager>();
    return gm_.get();
}

void PauseWhileOpen::holdStill() {
    GameManager* gm = manager();
    if (!gm || gm->gameState != GameManager::GameState::Play) return;
    gm->ChangeState("Pause");
    paused_ = true;
}

void PauseWhileOpen::onDisable() {
    if (!paused_) return;
    paused_ = false;
    GameManager* gm = manager();
    if (gm && gm->gameState == GameManager::GameState::Pause) gm->ChangeState("Play");
}

}  // namespace bl
