/*
 * Wins the level once the boss and its marked bee are both dead, checked each frame during play.
 */
#include "creatures/BossFight.h"

#include "creatures/BotForBossController.h"
#include "flow/GameManager.h"
#include "platform/core/Engine.h"
#include "player/PlayerController.h"

namespace bl {

void BossFight::awake() {
    // Replaces any healthCurrent that content supplied.
    healthCurrent = healthMax;
    if (GameObject* holder = engine().find("GameManager")) gm = holder->getComponent<GameManager>();
}

// A marked bee that was removed counts as dead.
bool BossFight::over() const {
    BotForBossController* bee = markedBee.get();
    return healthCurrent <= 0 && (!bee || bee->dead());
}

void BossFight::update() {
    GameManager* m = gm.get();
    if (won || !m || m->gameState != GameManager::GameState::Play || !over()) return;
    // Set before the win is declared, so later frames return early.
    won = true;
    // A player component on the manager's object takes precedence; otherwise the manager declares
    // the win.
    if (auto* pc = m->getComponent<PlayerController>()) pc->WINWIN();
    else m->Win();
}

}  // namespace bl
