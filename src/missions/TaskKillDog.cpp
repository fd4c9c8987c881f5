/*
 * Listens to KillDogMission from Activate until DisableTask, so the two calls must stay paired.
 */
#include "missions/TaskKillDog.h"

#include "creatures/BotController.h"

namespace bl {

void TaskKillDog::Activate() {
    Task::Activate();
    subscribeProgress(BotController::KillDogMission);
    show(tutorAttack, true);
    pauseGame();
}

void TaskKillDog::DisableTask() { unsubscribeProgress(BotController::KillDogMission); }

}  // namespace bl
