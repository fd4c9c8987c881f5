/*
 * Ties each traffic component class to the text name it is registered under, here the class name.
 */
#include "traffic/TrafficComponents.h"

#include "platform/content/ComponentRegistry.h"
#include "traffic/Car.h"
#include "traffic/WP.h"
#include "traffic/breakzone.h"

namespace bl {

void registerTrafficComponents(ComponentRegistry& r) {
    r.add<Car>("Car");
    r.add<WP>("WP");
    r.add<breakzone>("breakzone");
}

}  // namespace bl
