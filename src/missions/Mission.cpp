#include "missions/Mission.h"

#include "creatures/BotController.h"
#include "missions/MissionManager.h"
#include "missions/Task.h"
#include "platform/core/Engine.h"
#include "platform/storage/SaveKeeper.h"
#include "platform/storage/SavedValues.h"
#include "player/PlayerController.h"
#include "player/PlayerTriggerCollider.h"

namespace bl {

Mission* Mission::Instance(Engine& engine) {
    MissionManager* m = MissionManager::Instance(engine);
    return m ? m->currentMission.get() : nullptr;
}

std::string Mission::progressKey() const { return "Mission_" + gameObject().name() + "_progress"; }

Task* Mission::activeTask() const {
    if (currentTask < 0 || currentTask >= static_cast<int>(tasks.size())) return nullptr;
    return tasks[currentTask].get();
}

void Mission::collectTasks() {
    std::vector<Task*> found;
    gameObject().getComponentsInChildren<Task>(found);
    tasks.assign(found.begin(), found.end());
}

void Mission::start() {
    started = true;
    // A mission that was never current at creation has no list unless the designer gave one.
    if (tasks.empty()) collectTasks();
    SavedValues& saved = engine().system<SaveKeeper>().values();
    if (saved.hasKey(progressKey())) currentTask = saved.getInt(progressKey(), currentTask);
    // A saved index past the end would leave the mission stuck; start it over instead.
    if (currentTask < 0 || currentTask > static_cast<int>(tasks.size())) currentTask = 0;
    // A mission that moves on is never saved at its end (it hands over at once), so a save that
    // holds it there would hold the chain still forever: it hands over now.
    if (launchNext && !tasks.empty() && currentTask == static_cast<int>(tasks.size())) {
        engine().log().warning("Mission " + gameObject().name() + ": the saved step is past its last task; the next mission starts");
        SetTask();
        return;
    }
    if (Task* t = activeTask()) t->Activate();
}

// The count goes to the manager's current mission, not to this object, so a handler left on an
// event by another mission would add to the same task again.
bool Mission::Progress(TaskType progressType, int count) {
    Mission* current = Instance(engine());
    if (!current) return false;
    Task* t = current->activeTask();
    return t ? t->SetProgress(progressType, count) : false;
}

void Mission::NextTask() {
    // Must precede the increment, because activeTask reads currentTask.
    if (Task* t = activeTask()) t->DisableTask();
    currentTask += 1;
    SetTask();
}

void Mission::SetTask() {
    SavedValues& saved = engine().system<SaveKeeper>().values();
    saved.setInt(progressKey(), currentTask);
    MissionManager* manager = MissionManager::Instance(engine());
    if (Task* t = activeTask()) {
        t->Activate();
    } else if (launchNext) {
        saved.setInt(progressKey(), 0);
        if (manager) manager->NextMission();
    }
    if (manager) manager->CheckEvent();
}

void Mission::onDestroy() {
    // The events outlive the scene: a handler left on them would call a removed mission.
    for (const ClassEvent<TaskType, int>* named :
         {&PlayerController::EatMission, &BotController::KillDogMission, &PlayerTriggerCollider::GoToTargetMission,
          &PlayerTriggerCollider::findObjects, &PlayerTriggerCollider::FindObjectForGetBoss}) {
        auto& event = (*named)(engine());
        // Repeats until a pass removes nothing, so a mission subscribed more than once is fully
        // taken off; starting at size + 1 guarantees a first pass.
        for (size_t n = event.size() + 1; event.size() < n;) {
            n = event.size();
            event.unsubscribe(this, &Mission::Progress);
        }
    }
}

void Mission::Restart() { engine().system<SaveKeeper>().values().setInt(progressKey(), 0); }

}  // namespace bl
