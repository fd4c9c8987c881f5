/*
 * Each frame turns a bot's health into the widths of two bar parts, then faces the bar toward the
 * camera object found once in awake.
 */
#include "creatures/HealthIndicator.h"

#include <algorithm>

#include "creatures/BotController.h"
#include "platform/core/Engine.h"

namespace bl {

void HealthIndicator::awake() { p = engine().find("Camera"); }

void HealthIndicator::update() {
    BotController* b = botc.get();
    if (!b) return;
    proc = b->healthMax > 0 ? std::max(0.0f, b->healthCurrent / b->healthMax) : 0;
    if (Transform* t = ind.get()) t->setLocalScale({proc, 1, 1});
    // The widths add up to 1: health 30 of 40 gives 0.75 and 0.25.
    if (Transform* t = indb.get()) t->setLocalScale({1 - proc, 1, 1});
    if (GameObject* camera = p.get()) transform().lookAt(camera->transform().position());
}

}  // namespace bl
