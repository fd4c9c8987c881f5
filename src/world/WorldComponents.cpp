/*
 * Registers eight components in one call, each under a text name spelt exactly like its class. A
 * further world component needs its own line in this function, with its header included above, to
 * be registered along with them.
 */
#include "world/WorldComponents.h"

#include "platform/content/ComponentRegistry.h"
#include "player/PlayerController.h"
#include "world/CameraShake.h"
#include "world/DayAndNight.h"
#include "world/Optimizer.h"
#include "world/RayCastPlace.h"
#include "world/iDontNeed.h"
#include "world/imurroryou.h"
#include "world/lookatCam.h"
#include "world/panpam.h"

namespace bl {

void registerWorldComponents(ComponentRegistry& r) {
    r.add<DayAndNight>("DayAndNight");
    r.add<CameraShake>("CameraShake");
    r.add<Optimizer>("Optimizer");
    r.add<lookatCam>("lookatCam");
    r.add<RayCastPlace>("RayCastPlace");
    r.add<panpam>("panpam");
    r.add<iDontNeed>("iDontNeed");
    r.add<imurroryou>("imurroryou");
}

}  // namespace bl
