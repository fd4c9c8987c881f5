/*
 * Keeps one mission object active at a time, remembers its index under "Current_Mission" and
 * drives the label for its active task. The awake step picks the mission, and onEnable then relies
 * on that choice to fill the task list. A switch silences the old task, swaps the active objects,
 * saves the index and ends in CheckEvent. Label text comes from the task's counters, while its
 * visibility is run separately by the fade routine.
 */
#include "missions/MissionManager.h"

#include <cstdint>

#include "missions/Mission.h"
#include "missions/Task.h"
#include "platform/core/Engine.h"
#include "platform/storage/SaveKeeper.h"
#include "platform/storage/SavedValues.h"
#include "platform/ui/Widgets.h"

namespace bl {

namespace {
constexpr float kLabelShowSeconds = 3;
}

MissionManager* MissionManager::Instance(Engine& engine) { return lazyInstance<MissionManager>(engine, "MissionManager", false); }

Task* MissionManager::activeTask() const {
    Mission* m = currentMission.get();
    return m ? m->activeTask() : nullptr;
}

void MissionManager::awake() {
    std::vector<Mission*> found;
    gameObject().getComponentsInChildren<Mission>(found);
    missions.assign(found.begin(), found.end());
    SavedValues& saved = engine().system<SaveKeeper>().values();
    saved.setInt("Mission_Max", static_cast<int>(missions.size()));
    currentMission_Id = saved.hasKey("Current_Mission") ? saved.getInt("Current_Mission") : 0;
    // A saved index from a longer mission list must not point past the end.
    if (currentMission_Id < 0 || currentMission_Id >= static_cast<int>(missions.size())) currentMission_Id = 0;
    for (size_t i = 0; i < missions.size(); ++i)
        missions[i]->gameObject().setActive(static_cast<int>(i) == currentMission_Id);
    // With no missions the index is still 0, which would read past the end of the empty list.
    currentMission = missions.empty() ? nullptr : missions[currentMission_Id].get();
}

void MissionManager::onEnable() {
    // The tasks are collected before Refresh, which finds the active task through that list.
    if (Mission* m = currentMission.get()) m->collectTasks();
    Refresh();
}

void MissionManager::start() {
    // Deliberately not held: later fades never stop this one.
    startRoutine(fade());
}

void MissionManager::NextMission() {
    if (missions.empty()) return;
    // Widened so that a saved 2147483647 does not overflow when 1 is added. With three missions, a
    // saved 2 gives 3, which wraps to 0.
    int64_t next = int64_t{engine().system<SaveKeeper>().values().getInt("Current_Mission", 0)} + 1;
    int a = next < 0 || next >= static_cast<int64_t>(missions.size()) ? 0 : static_cast<int>(next);
    // Called from a button mid-task, the task left behind must stop counting.
    if (Task* t = activeTask()) t->DisableTask();
    if (Mission* m = currentMission.get()) m->gameObject().setActive(false);
    // Replaced only after DisableTask, because a task unsubscribes the mission it finds through
    // currentMission.
    currentMission = missions[a].get();
    currentMission->gameObject().setActive(true);
    engine().system<SaveKeeper>().values().setInt("Current_Mission", a);
    CheckEvent();
}

void MissionManager::SetMission(int index) {
    if (missions.empty()) return;
    if (index < 0 || index >= static_cast<int>(missions.size())) index = 0;
    Mission* next = missions[index].get();
    const bool switching = next != currentMission.get();
    // Only one task may hear the events: the one left behind would count a second time.
    if (switching)
        if (Task* t = activeTask()) t->DisableTask();
    // Off comes before on: when the index names the mission already current, the reverse order
    // would leave it inactive.
    if (Mission* m = currentMission.get()) m->gameObject().setActive(false);
    next->gameObject().setActive(true);
    currentMission_Id = index;
    currentMission = next;
    // A mission started earlier in this run does not start again, so its task is picked up here.
    if (switching && next->hasStarted())
        if (Task* t = activeTask()) t->Activate();
    if (Task* t = activeTask()) {
        std::string counts(" ");
        counts.append(std::to_string(t->progress)).append(" / ").append(std::to_string(t->neededProgress));
        SetProgress(t->name, counts);
    }
    engine().system<SaveKeeper>().values().setInt("Current_Mission", index);
    CheckEvent();
}

void MissionManager::CheckEvent() {
    Task* t = activeTask();
    // Calling an empty std::function throws, so having no listener is checked along with having no
    // task.
    if (!CurrentMissionTaskEvent || !t) return;
    engine().log().info(" --> Current Mission Task Event");
    CurrentMissionTaskEvent(t->type);
}

void MissionManager::SetProgress(std::string _missionName, std::string _progress) {
    if (Text* label = currentMissionName.get()) label->text = _missionName + " " + _progress;
    Refresh();
    restartFade();
}

void MissionManager::ShowInform() {
    Refresh();
    restartFade();
}

void MissionManager::Restart() {
    Task* t = activeTask();
    if (!t) return;
    t->progress = 0;
    t->DisableTask();
}

void MissionManager::Refresh() {
    Task* t = activeTask();
    Text* label = currentMissionName.get();
    // Without an active task the label keeps its last text. A task named "Eat 5 times" at 2 of 5
    // reads "Eat 5 times 2/5".
    if (!t || !label) return;
    label->text = t->name + " " + std::to_string(t->progress) + "/" + std::to_string(t->neededProgress);
}

void MissionManager::restartFade() {
    // A held fade left running would dim the label early: one begun at second 0 starts dimming at
    // 3, even if another began at 2.
    if (heldFade_) stopRoutine(heldFade_);
    heldFade_ = startRoutine(fade());
}

void MissionManager::setLabelAlpha(float alpha) {
    // Writes the whole colour, so any tint set on the label becomes white.
    if (Text* label = currentMissionName.get()) label->color = Color{1, 1, 1, alpha};
}

Routine MissionManager::fade() {
    setLabelAlpha(1);
    co_await WaitSeconds{kLabelShowSeconds};
    // The fade-out runs on real time, so it finishes even while the game is paused.
    const double t0 = engine().time().realtimeSinceStartup;
    while (engine().time().realtimeSinceStartup < t0 + 1) {
        // Alpha is the real time left of one second: 0.25 s after t0 it is 0.75.
        setLabelAlpha(static_cast<float>(t0 + 1 - engine().time().realtimeSinceStartup));
        co_await NextFrame{};
    }
    // The last pass of the loop can leave a small alpha, so the label is hidden outright.
    setLabelAlpha(0);
}

}  // namespace bl
