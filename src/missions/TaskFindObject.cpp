/*
 * Activation subscribes the current mission to findObjects, then reveals the next object in the
 * list.
 */
#include "missions/TaskFindObject.h"

#include "player/PlayerTriggerCollider.h"

namespace bl {

void TaskFindObject::Activate() {
    Task::Activate();
    subscribeProgress(PlayerTriggerCollider::findObjects);
    NextObject();
}

void TaskFindObject::DisableTask() { unsubscribeProgress(PlayerTriggerCollider::findObjects); }

void TaskFindObject::NextObject() {
    // Once index reaches the end, further requests do nothing.
    if (index < 0 || index >= static_cast<int>(objects.size())) return;
    show(objects[index], true);
    index += 1;
}

}  // namespace bl
