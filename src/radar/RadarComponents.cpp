/*
 * Ties each radar component class to the string name it is registered under; a new component type
 * needs its own add call here.
 */
#include "radar/RadarComponents.h"

#include "platform/content/ComponentRegistry.h"
#include "player/PlayerController.h"
#include "radar/Map_ArrowRotator.h"
#include "radar/Radar.h"
#include "radar/TaskMarker.h"
#include "radar/iAmYourMarck.h"

namespace bl {

void registerRadarComponents(ComponentRegistry& r) {
    r.add<Radar>("Radar");
    r.add<TaskMarker>("TaskMarker");
    r.add<Map_ArrowRotator>("Map_ArrowRotator");
    r.add<iAmYourMarck>("iAmYourMarck");
}

}  // namespace bl
