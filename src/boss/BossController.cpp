/*
 * Slows the boss's clips once at start; without an Animation it does nothing.
 */
#include "boss/BossController.h"

#include "platform/anim/Animation.h"
#include "platform/core/GameObject.h"

namespace bl {

void BossController::start() {
    if (!anim) anim = getComponent<Animation>();
    if (Animation* a = anim.get()) a->setAllSpeeds(kClipSpeed);
}

}  // namespace bl
