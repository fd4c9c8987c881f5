#pragma once
// An ordered list of tasks; its scene object's name keys its saved position.

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "player/TaskType.h"

namespace bl {

class Task;

class Mission : public Component {
public:
    bool launchNext = false;
    std::vector<Ref<Task>> tasks;
    int currentTask = 0;  // equals tasks.size() once all are done
    int winReward = 0;

    template <class T> static void describe(T& t) {
        t.field("launchNext", &Mission::launchNext)
            .field("tasks", &Mission::tasks)
            .field("currentTask", &Mission::currentTask)
            .field("winReward", &Mission::winReward)
            .method("Restart", &Mission::Restart);
    }

    // The manager's current mission.
    static Mission* Instance(Engine& engine);

    // The handler the active task puts on its event: counts the progress on the current
    // mission's active task; whether it finished.
    bool Progress(TaskType progressType, int count);
    // Leaves the active task and moves on to the next one.
    void NextTask();
    // Saves the task position and starts the task there; past the last task, a mission that
    // launches the next one starts it.
    void SetTask();
    // The restart button: the mission starts from its first task at the next load.
    void Restart();

    // The task at currentTask, or none once the mission is done.
    Task* activeTask() const;
    // "Mission_" + the mission's name + "_progress", where its task position is saved.
    std::string progressKey() const;
    // Fills tasks from this object and its active descendants, in hierarchy order.
    void collectTasks();
    bool hasStarted() const { return started; }

    void start() override;
    void onDestroy() override;

private:
    bool started = false;
};

}  // namespace bl
