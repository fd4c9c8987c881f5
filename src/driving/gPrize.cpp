/*
 * Pays a prize out once, to a car that is not a bot, then removes its object. The car is looked up
 * on the collider's rigidbody, so a hit by any collider of that body counts.
 */
#include "driving/gPrize.h"

#include "driving/CarController.h"
#include "driving/gGame.h"
#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace bl {

void gPrize::onTriggerEnter(Collider& other) {
    if (taken_) return;
    Rigidbody* body = other.attachedRigidbody();
    CarController* car = body ? body->getComponent<CarController>() : nullptr;
    if (!car || car->isBot) return;
    // Set before the payout, so a further contact adds nothing.
    taken_ = true;
    if (GameObject* cam = engine().find("Camera"))
        if (gGame* g = cam->getComponent<gGame>(); g && score != 0) g->AddScore(score);
    engine().destroy(gameObject());
}

}  // namespace bl
