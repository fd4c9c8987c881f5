/*
 * Turns trigger contacts with ground-layer objects into the player's `inair` flag, on the
 * controller that start() looks up on "GameManager"; without a controller, contacts change
 * nothing.
 */
#include "player/airChecker.h"

#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"
#include "player/PlayerController.h"

namespace bl {

void airChecker::start() {
    GameObject* holder = engine().find("GameManager");
    pl = holder ? holder->getComponent<PlayerController>() : nullptr;
}

void airChecker::onTriggerStay(Collider& other) { stayed(other.gameObject()); }

void airChecker::onTriggerExit(Collider& other) { left(other.gameObject()); }

void airChecker::stayed(GameObject& other) {
    if (other.layer() != kGroundLayer) return;
    if (PlayerController* p = pl.get()) p->inair = false;
}

// Leaving one ground collider sets the flag even if another is still touched; that one's next stay
// report clears it.
void airChecker::left(GameObject& other) {
    if (other.layer() != kGroundLayer) return;
    if (PlayerController* p = pl.get()) p->inair = true;
}

}  // namespace bl
