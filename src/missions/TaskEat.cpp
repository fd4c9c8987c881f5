/*
 * Starting subscribes the current mission to EatMission before the tutorial opens and the game
 * pauses.
 */
#include "missions/TaskEat.h"

#include "player/PlayerController.h"

namespace bl {

void TaskEat::Activate() {
    Task::Activate();
    subscribeProgress(PlayerController::EatMission);
    show(tutorEat, true);
    pauseGame();
}

void TaskEat::DisableTask() { unsubscribeProgress(PlayerController::EatMission); }

}  // namespace bl
