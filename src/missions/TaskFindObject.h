#pragma once
// Counts objects found; shows the objects one after another (the sensor asks for the next).

#include <vector>

#include "missions/Task.h"
#include "player/FindObjectGuide.h"

namespace bl {

class TaskFindObject : public Task, public FindObjectGuide {
public:
    std::vector<Ref<GameObject>> objects;
    int index = 0;  // next entry to show; kept across activations
    Ref<GameObject> tutorFindObject;

    TaskFindObject() { type = TaskType::FindObjects; }
    TaskFindObject(TaskType _type, int _neededProgress) : Task(_type, _neededProgress) {}

    template <class T> static void describe(T& t) {
        Task::describe(t);
        t.field("objects", &TaskFindObject::objects)
            .field("index", &TaskFindObject::index)
            .field("tutorFindObject", &TaskFindObject::tutorFindObject);
    }

    void Activate() override;
    void DisableTask() override;
    void NextObject() override;
};

}  // namespace bl
