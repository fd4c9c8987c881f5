/*
 * Hides the replaced object on enable and shows it again on disable, unless it is being removed.
 */
#include "player/ButtonStandIn.h"

#include "platform/core/GameObject.h"

namespace bl {

void ButtonStandIn::onEnable() {
    if (GameObject* other = replaces.get()) other->setActive(false);
}

void ButtonStandIn::onDisable() {
    if (GameObject* other = replaces.get(); other && !other->isBeingRemoved()) other->setActive(true);
}

}  // namespace bl
