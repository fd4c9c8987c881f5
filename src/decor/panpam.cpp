/*
 * Looks its animation up once, then polls it each frame and starts a clip only when four fixed
 * names are all silent.
 */
#include "decor/panpam.h"

#include "platform/anim/Animation.h"
#include "platform/core/Engine.h"

namespace bl {

void panpam::start() { anim = getComponent<Animation>(); }

void panpam::update() {
    Animation* a = anim.get();
    // An empty list has no element to index below.
    if (!a || nameAnim.empty()) return;
    for (const char* idle : {"idle0", "brrrr", "kopito", "idle"})
        if (a->isPlaying(idle)) return;
    int pick = engine().random().range(0, static_cast<int>(nameAnim.size()));
    a->crossFade(nameAnim[static_cast<size_t>(pick)]);
}

}  // namespace bl
