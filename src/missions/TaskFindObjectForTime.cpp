/*
 * Runs a timed search for one object. Activate starts the countdown and listens for the find;
 * DisableTask hands a completed task to FindedObject, which reads the timer to choose between the
 * boss and the missed panel. TryAgain saves this task's place and reloads the scene.
 */
#include "missions/TaskFindObjectForTime.h"

#include <algorithm>

#include "flow/GameManager.h"
#include "missions/Mission.h"
#include "missions/Timer.h"
#include "platform/core/Engine.h"
#include "platform/storage/SaveKeeper.h"
#include "platform/storage/SavedValues.h"
#include "platform/ui/Widgets.h"
#include "player/PlayerTriggerCollider.h"

namespace bl {

void TaskFindObjectForTime::Activate() {
    Task::Activate();
    subscribeProgress(PlayerTriggerCollider::FindObjectForGetBoss);
    show(obgect, true);
    showCountdown(true);
    show(tutorGetBoss, true);
    pauseGame();
    // Sets secondsLeft to 120; left at its initial 0, FindedObject would take any find as late.
    if (Timer* t = time.get()) t->StartTimer(kCountdownSeconds);
}

void TaskFindObjectForTime::DisableTask() {
    // Switched off without the find (a restart or a mission change) must not release the boss.
    if (progress >= neededProgress) FindedObject();
    unsubscribeProgress(PlayerTriggerCollider::FindObjectForGetBoss);
}

void TaskFindObjectForTime::FindedObject() {
    engine().log().info("GET BOSSS");
    Timer* t = time.get();
    // After 119.9 s secondsLeft is 1 and the find counts; from 120 s it is 0, too late. With no
    // timer, a find is in time.
    if (t && t->secondsLeft <= 0) {
        show(notGetBoss, true);
        pauseGame();
        return;
    }
    show(tutorBoss, true);
    pauseGame();
    showCountdown(false);
    show(PigeonZilla, true);
}

void TaskFindObjectForTime::TryAgain() {
    if (Mission* m = getComponentInParent<Mission>()) {
        auto at = std::find_if(m->tasks.begin(), m->tasks.end(), [this](const Ref<Task>& t) { return t.get() == this; });
        // The saved progress is this task's position in the mission, or 0 if it isn't listed
        // there.
        int index = at == m->tasks.end() ? 0 : static_cast<int>(at - m->tasks.begin());
        engine().system<SaveKeeper>().values().setInt(m->progressKey(), index);
    }
    if (GameManager* gm = GameManager::Instance(engine())) gm->SavePlayerData();
    engine().setTimeScale(1);
    engine().loadScene(engine().sceneName());
}

void TaskFindObjectForTime::showCountdown(bool on) {
    Timer* t = time.get();
    if (!t) return;
    t->gameObject().setActive(on);
    if (Text* label = t->textTimer.get()) label->gameObject().setActive(on);
}

}  // namespace bl
