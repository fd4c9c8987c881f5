#pragma once
// Base of every mission task: counts the progress events of its kind and, when its need is
// reached, pays its reward and hands over to the mission's next task.

#include <string>

#include "platform/core/ClassEvent.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "player/TaskType.h"

namespace bl {

class Mission;

class Task : public Component {
public:
    std::string name;  // shown in the mission label
    bool completed = false;
    TaskType type = TaskType::None;
    int neededProgress = 1;
    int progress = 0;
    int reward = 0;

    Task() = default;
    Task(TaskType _type, int _neededProgress);

    template <class T> static void describe(T& t) {
        t.field("name", &Task::name)
            .field("completed", &Task::completed)
            // Content names a component's class under "type", so the field goes by another key.
            .field("taskType", &Task::type)
            .field("neededProgress", &Task::neededProgress)
            .field("progress", &Task::progress)
            .field("reward", &Task::reward);
    }

    // Starts the task when its mission reaches it: shows it on the label; each kind also
    // puts the mission's handler on its event.
    virtual void Activate();
    // Stops the task listening, when it is done or left behind.
    virtual void DisableTask() {}
    // Counts progress of this task's kind; at its need, pays the reward and moves the mission
    // on. Whether the task finished.
    bool SetProgress(TaskType progressType, int count);
    void ResetProgress() { progress = 0; }
    bool Completed() const { return completed; }

protected:
    // The handler the active task puts on its event: the current mission's Progress.
    void subscribeProgress(const ClassEvent<TaskType, int>& event);
    void unsubscribeProgress(const ClassEvent<TaskType, int>& event);
    static void show(const Ref<GameObject>& object, bool on);
    void pauseGame();
};

}  // namespace bl
