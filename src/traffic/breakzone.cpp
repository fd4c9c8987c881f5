/*
 * Sets a car's inBrakeZone on entry and clears it on exit; Car::next_wp picks the speed from it at
 * its next check.
 */
#include "traffic/breakzone.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "traffic/Car.h"

namespace bl {

void breakzone::onTriggerEnter(Collider& other) {
    if (Car* car = other.gameObject().getComponent<Car>()) car->inBrakeZone = true;
}

void breakzone::onTriggerExit(Collider& other) {
    if (Car* car = other.gameObject().getComponent<Car>()) car->inBrakeZone = false;
}

}  // namespace bl
