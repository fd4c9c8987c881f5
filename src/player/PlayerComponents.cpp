/*
 * Enters the bird's component classes, with its sensors, buttons and HUD effects, into the
 * registry it is handed, pairing each class with a name. It creates no components itself and keeps
 * no state.
 */
#include "player/PlayerComponents.h"

#include "platform/anim/Animation.h"
#include "platform/anim/Animator.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Widgets.h"
#include "platform/view/TrailRenderer.h"
#include "player/BtnTurbo.h"
#include "player/ButtonStandIn.h"
#include "player/CheckNearEnemyCollider.h"
#include "player/DamageCol.h"
#include "player/FadeRed.h"
#include "player/FlyTrigger.h"
#include "player/FoodBites.h"
#include "player/PlayerController.h"
#include "player/PlayerTriggerCollider.h"
#include "player/RayCastPlace.h"
#include "player/airChecker.h"
#include "player/attackCd.h"
#include "player/btnCd.h"
#include "player/fadeStats.h"

namespace bl {

void registerPlayerComponents(ComponentRegistry& r) {
    // The class is the template argument and the name a separate string, so renaming a class
    // leaves its registered name as it was. The names keep the mixed case of the classes, as in
    // "btnCd".
    r.add<PlayerController>("PlayerController");
    r.add<fadeStats>("fadeStats");
    r.add<FadeRed>("FadeRed");
    r.add<PlayerTriggerCollider>("PlayerTriggerCollider");
    r.add<ButtonStandIn>("ButtonStandIn");
    r.add<CheckNearEnemyCollider>("CheckNearEnemyCollider");
    r.add<FlyTrigger>("FlyTrigger");
    r.add<airChecker>("airChecker");
    r.add<BtnTurbo>("BtnTurbo");
    r.add<btnCd>("btnCd");
    r.add<DamageCol>("DamageCol");
    r.add<attackCd>("attackCd");
    r.add<RayCastPlace>("RayCastPlace");
    r.add<FoodBites>("FoodBites");
}

}  // namespace bl
