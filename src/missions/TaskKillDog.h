#pragma once
// Counts dogs killed; shows its tutorial panel and pauses the game when it starts.

#include "missions/Task.h"

namespace bl {

class TaskKillDog : public Task {
public:
    Ref<GameObject> tutorAttack;

    TaskKillDog() { type = TaskType::Kill_Dog; }
    TaskKillDog(TaskType _type, int _neededProgress) : Task(_type, _neededProgress) {}

    template <class T> static void describe(T& t) {
        Task::describe(t);
        t.field("tutorAttack", &TaskKillDog::tutorAttack);
    }

    void Activate() override;
    void DisableTask() override;
};

}  // namespace bl
