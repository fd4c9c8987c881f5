#include "missions/Task.h"

#include "flow/GameManager.h"
#include "missions/Mission.h"
#include "missions/MissionManager.h"
#include "platform/core/Engine.h"
#include "platform/storage/SaveKeeper.h"
#include "platform/storage/SavedValues.h"
#include "platform/core/GameObject.h"

namespace bl {

// Eat with 5 gives "Eat 5 times"; kinds not listed here keep an empty name.
Task::Task(TaskType _type, int _neededProgress) : type(_type), neededProgress(_neededProgress) {
    const std::string n = std::to_string(_neededProgress);
    if (_type == TaskType::GoToTarget)
        name = "Get to the target through " + n + " circle";
    else if (_type == TaskType::Kill_Dog)
        name = "Defeat " + n + " dogs";
    else if (_type == TaskType::Eat)
        name = "Eat " + n + " times";
}

void Task::Activate() {
    // A need of zero would let the first event of an unrelated kind finish the task.
    if (neededProgress <= 0) neededProgress = 1;
    if (MissionManager* m = MissionManager::Instance(engine())) m->ShowInform();
}

bool Task::SetProgress(TaskType progressType, int count) {
    if (progressType == type) {
        progress += count;
        if (MissionManager* m = MissionManager::Instance(engine())) m->ShowInform();
    }
    // Checked for any kind, so a task already at its need finishes on the next event.
    if (progress < neededProgress) return false;
    if (GameManager* gm = GameManager::Instance(engine())) {
        gm->playerInfo.addCoins(reward);
        // Stored with the next step that NextTask stores, so no way out keeps one without the other.
        engine().system<SaveKeeper>().values().setInt("xpCurrency", gm->playerInfo.xpCurrency);
    }
    if (Mission* mission = Mission::Instance(engine())) mission->NextTask();
    // On disk at once: a crash or a lost window would take every step of the session with it,
    // as nothing else saves before the scene is left.
    engine().system<SaveKeeper>().save();
    return true;
}

// Binds whichever mission is current now, so unsubscribing must happen before the manager switches
// missions.
void Task::subscribeProgress(const ClassEvent<TaskType, int>& event) {
    if (Mission* mission = Mission::Instance(engine())) event(engine()).subscribe(mission, &Mission::Progress);
}

void Task::unsubscribeProgress(const ClassEvent<TaskType, int>& event) {
    if (Mission* mission = Mission::Instance(engine())) event(engine()).unsubscribe(mission, &Mission::Progress);
}

void Task::show(const Ref<GameObject>& object, bool on) {
    if (GameObject* o = object.get()) o->setActive(on);
}

void Task::pauseGame() {
    if (GameManager* gm = GameManager::Instance(engine())) gm->ChangeState("Pause");
}

}  // namespace bl
