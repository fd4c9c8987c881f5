/*
 * Reveals targets in step with NextTargets while GoToTargetMission feeds the progress. Both
 * subscriptions are made in Activate and dropped in DisableTask.
 */
#include "missions/TaskGoToTarget.h"

#include "platform/core/Engine.h"
#include "player/PlayerTriggerCollider.h"

namespace bl {

void TaskGoToTarget::Activate() {
    // Must come before ActivateTargets, or a repeated activation would carry on from the old
    // index.
    openTargets = 0;
    Task::Activate();
    ActivateTargets();
    subscribeProgress(PlayerTriggerCollider::GoToTargetMission);
    PlayerTriggerCollider::NextTargets(engine()).subscribe(this, &TaskGoToTarget::ActivateTargets);
    show(TutorJoystick, true);
    pauseGame();
}

void TaskGoToTarget::DisableTask() {
    unsubscribeProgress(PlayerTriggerCollider::GoToTargetMission);
    PlayerTriggerCollider::NextTargets(engine()).unsubscribe(this, &TaskGoToTarget::ActivateTargets);
}

void TaskGoToTarget::onDestroy() {
    // The ring event outlives the scene; it must not call a removed task.
    PlayerTriggerCollider::NextTargets(engine()).unsubscribe(this, &TaskGoToTarget::ActivateTargets);
}

void TaskGoToTarget::ActivateTargets() {
    // openTargets is both the count shown and the next index, so events after the last target do
    // nothing.
    if (openTargets >= static_cast<int>(Targets.size())) return;
    show(Targets[openTargets], true);
    openTargets += 1;
}

}  // namespace bl
