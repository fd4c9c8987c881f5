/*
 * Ties the mission component classes to the names under which content refers to them, all in one
 * call on the registry it is given.
 */
#include "missions/MissionsComponents.h"

#include "missions/Mission.h"
#include "missions/MissionManager.h"
#include "missions/Task.h"
#include "missions/TaskEat.h"
#include "missions/TaskFindObject.h"
#include "missions/TaskFindObjectForTime.h"
#include "missions/TaskGoToTarget.h"
#include "missions/TaskKillDog.h"
#include "missions/TextTimer.h"
#include "missions/Timer.h"
#include "platform/anim/Animation.h"
#include "platform/anim/Animator.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Widgets.h"
#include "platform/view/TrailRenderer.h"
#include "player/FadeRed.h"
#include "player/PlayerController.h"

namespace bl {

// Content names a component's class under "type", so these strings belong to the data format:
// changing one here without changing the content leaves it naming a class under a string that is
// not registered here.
void registerMissionsComponents(ComponentRegistry& r) {
    r.add<MissionManager>("MissionManager");
    r.add<Mission>("Mission");
    r.add<Task>("Task");
    r.add<TaskEat>("TaskEat");
    r.add<TaskKillDog>("TaskKillDog");
    r.add<TaskGoToTarget>("TaskGoToTarget");
    r.add<TaskFindObject>("TaskFindObject");
    r.add<TaskFindObjectForTime>("TaskFindObjectForTime");
    r.add<Timer>("Timer");
    r.add<TextTimer>("TextTimer");
}

}  // namespace bl
