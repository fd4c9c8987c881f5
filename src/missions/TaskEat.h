#pragma once
// Counts eat actions; shows its tutorial panel and pauses the game when it starts.

#include "missions/Task.h"

namespace bl {

class TaskEat : public Task {
public:
    Ref<GameObject> tutorEat;

    // Counting compares the type, so a kind starts with its own.
    TaskEat() { type = TaskType::Eat; }
    TaskEat(TaskType _type, int _neededProgress) : Task(_type, _neededProgress) {}

    template <class T> static void describe(T& t) {
        Task::describe(t);
        t.field("tutorEat", &TaskEat::tutorEat);
    }

    void Activate() override;
    void DisableTask() override;
};

}  // namespace bl
