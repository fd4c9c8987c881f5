/*
 * Tests the mode once at start; with no manager the object is left alone.
 */
#include "decor/iDontNeed.h"

#include "flow/GameManager.h"
#include "platform/core/GameObject.h"

namespace bl {

void iDontNeed::start() {
    if (GameManager* g = gm.get(); g && g->playerInfo.GameMode == 0) gameObject().setActive(false);
}

}  // namespace bl
