/*
 * Pairs component types with string keys in the registry the caller passes in, and keeps no state
 * of its own.
 */
#include "decor/DecorComponents.h"

#include "decor/CameraShake.h"
#include "decor/DayAndNight.h"
#include "decor/FollowCamera.h"
#include "decor/ObstructionFade.h"
#include "decor/Optimizer.h"
#include "decor/PlaceOnGround.h"
#include "decor/iDontNeed.h"
#include "decor/lookatCam.h"
#include "decor/panpam.h"
#include "platform/content/ComponentRegistry.h"

namespace bl {

void registerDecorComponents(ComponentRegistry& r) {
    // Each key is a literal spelled like its class, so renaming a class leaves its key unchanged.
    r.add<FollowCamera>("FollowCamera");
    r.add<ObstructionFade>("ObstructionFade");
    r.add<PlaceOnGround>("PlaceOnGround");
    r.add<DayAndNight>("DayAndNight");
    r.add<CameraShake>("CameraShake");
    r.add<Optimizer>("Optimizer");
    r.add<lookatCam>("lookatCam");
    r.add<panpam>("panpam");
    r.add<iDontNeed>("iDontNeed");
}

}  // namespace bl
