/*
 * Ties each driving component class to its registry name, one add call per class; a new driving
 * component needs its own line here.
 */
#include "driving/DrivingComponents.h"

#include "driving/CarController.h"
#include "driving/gControls.h"
#include "driving/gGame.h"
#include "driving/gLevelSelect.h"
#include "driving/gPoint.h"
#include "driving/gPrize.h"
#include "platform/content/ComponentRegistry.h"

namespace bl {

void registerDrivingComponents(ComponentRegistry& r) {
    r.add<gGame>("gGame");
    r.add<gPoint>("gPoint");
    r.add<CarController>("CarController");
    r.add<gPrize>("gPrize");
    r.add<gLevelSelect>("gLevelSelect");
    r.add<gControls>("gControls");
}

}  // namespace bl
