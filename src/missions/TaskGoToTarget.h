#pragma once
// Counts target rings flown through; shows the rings one after another, a new one after every
// second ring the sensor takes.

#include <vector>

#include "missions/Task.h"

namespace bl {

class TaskGoToTarget : public Task {
public:
    std::vector<Ref<GameObject>> Targets;
    Ref<GameObject> TutorJoystick;

    TaskGoToTarget() { type = TaskType::GoToTarget; }
    TaskGoToTarget(TaskType _type, int _neededProgress) : Task(_type, _neededProgress) {}

    template <class T> static void describe(T& t) {
        Task::describe(t);
        t.field("Targets", &TaskGoToTarget::Targets)
            .field("TutorJoystick", &TaskGoToTarget::TutorJoystick)
            .template property<int>("openTargets", [](const TaskGoToTarget& g) { return g.openTargets; });
    }

    int shownTargets() const { return openTargets; }

    void Activate() override;
    void DisableTask() override;
    void onDestroy() override;

private:
    void ActivateTargets();

    int openTargets = 0;
};

}  // namespace bl
