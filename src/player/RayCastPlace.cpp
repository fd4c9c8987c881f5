/*
 * Casts a short ray ahead each frame and, on a hit, shows or hides the landing button. The player
 * found in start decides which: a flying bird gets the button.
 */
#include "player/RayCastPlace.h"

#include "platform/core/Engine.h"
#include "platform/physics/PhysicsSystem.h"
#include "player/PlayerController.h"

namespace bl {

namespace {

constexpr float kStartAhead = 0.25f;
constexpr float kLength = 1;

}  // namespace

void RayCastPlace::start() {
    if (GameObject* gm = engine().find("GameManager")) player_ = gm->getComponent<PlayerController>();
}

// A missing player counts as not a bird, so a hit then hides the button.
bool RayCastPlace::playerIsBird() const {
    const PlayerController* pc = player_.get();
    return pc && pc->playerType == PlayerType::Bird;
}

void RayCastPlace::update() {
    Vec3 forward = transform().forward();
    // The ray covers the stretch from 0.25 to 1.25 ahead of the object.
    Vec3 origin = transform().position() + forward * kStartAhead;
    auto hit = engine().system<PhysicsSystem>().raycast(origin, forward, kLength);
    if (!hit) return;
    Log& log = engine().log();
    log.info("Shoot");
    GameObject* button = btnGrnd.get();
    if (hit->gameObject && !hit->gameObject->compareTag("null") && playerIsBird()) {
        log.info("CanDamage");
        if (button) button->setActive(true);
    } else if (button) {
        button->setActive(false);
    }
}

}  // namespace bl
