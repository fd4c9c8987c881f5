#pragma once
// Keeps the current mission, routes nothing itself (tasks subscribe their mission's handler)
// but owns the saved position and the label that shows the active task.

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "player/TaskType.h"

namespace bl {

class Mission;
class Task;
class Text;

class MissionManager : public Component {
public:
    std::vector<Ref<Mission>> missions;
    std::function<void(TaskType)> CurrentMissionTaskEvent;
    Ref<Mission> currentMission;
    int currentMission_Id = 0;
    Ref<Text> currentMissionName;

    template <class T> static void describe(T& t) {
        t.field("currentMissionName", &MissionManager::currentMissionName)
            .template property<int>("currentMission_Id", [](const MissionManager& m) { return m.currentMission_Id; })
            .method("NextMission", &MissionManager::NextMission)
            .method("SetMission", &MissionManager::SetMission)
            .method("ShowInform", &MissionManager::ShowInform)
            .method("Restart", &MissionManager::Restart);
    }

    // Finds, never creates: empty without a manager in the scene.
    static MissionManager* Instance(Engine& engine);

    // Moves to the mission after the saved one (back to the first after the last) and saves it.
    void NextMission();
    // Switches to the mission at `index` (the first when out of range), keeping one task
    // listening, and saves it.
    void SetMission(int index);
    // Tells CurrentMissionTaskEvent the kind of the active task.
    void CheckEvent();
    // Shows "name progress" on the mission label and fades it in again.
    void SetProgress(std::string _missionName, std::string _progress);
    // Shows the active task and its count on the label and fades it in again.
    void ShowInform();
    // The restart button: the active task counts from zero and stops listening.
    void Restart();

    // The current mission's task at its currentTask, or none.
    Task* activeTask() const;

    void awake() override;
    void onEnable() override;
    void start() override;

private:
    void Refresh();
    void restartFade();
    Routine fade();
    void setLabelAlpha(float alpha);

    RoutineHandle heldFade_;
};

}  // namespace bl
