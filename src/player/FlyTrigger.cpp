/*
 * Asks the PlayerController for a mode change on trigger entry, but only from the opposite mode,
 * so a repeated entry does not restart the switch.
 */
#include "player/FlyTrigger.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "player/PlayerController.h"

namespace bl {

void FlyTrigger::onTriggerEnter(Collider& other) { entered(other.gameObject()); }

void FlyTrigger::entered(GameObject& other) {
    PlayerController* pc = PlayerController::Instance(engine());
    if (!pc) return;
    if (other.compareTag("water") && pc->isGround) pc->Fly();
    if (other.compareTag("CanDamage") && !pc->isGround) pc->Ground();
}

}  // namespace bl
