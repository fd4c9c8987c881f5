#include "player/BirdFeeding.h"

#include <algorithm>

#include "flow/GameManager.h"
#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "player/BirdAnimation.h"
#include "player/BirdCombat.h"
#include "player/BirdFlight.h"
#include "player/BirdVitals.h"
#include "player/BirdWorld.h"
#include "player/FoodBites.h"
#include "player/PlayerTriggerCollider.h"

namespace bl {

namespace {

constexpr float kEatDecay = 16.0f;
constexpr float kBiteApplies = 0.2f;
// Food this close to the front sensor stays in reach while the sensor blinks.
constexpr float kEatReach = 1.3f;

bool shown(const Ref<GameObject>& object) {
    GameObject* o = object.get();
    return o && o->activeSelf();
}

bool isFood(const PlayerTriggerCollider& sensor) {
    return (sensor.coltag == "food" || sensor.coltag == "Nektar") && sensor.colobj;
}

void enableSensorBox(PlayerTriggerCollider& sensor) {
    if (auto* box = sensor.getComponent<BoxCollider>()) box->setEnabled(true);
}

}  // namespace

bool BirdFeeding::eat() {
    if (!shown(f_.btnFood) || eating() || p_.combat.attacking()) return false;
    p_.animation.setPose(BirdPose::Eat);
    eatf_ = eattimer_;
    return true;
}

void BirdFeeding::countDown(float dt) {
    eatf_ = std::max(0.0f, eatf_ - dt * kEatDecay);
    XPf_ = std::max(0.0f, XPf_ - dt * kEatDecay);
}

// The sensor forgets food for a frame whenever its pulse or a step breaks the contact; food that
// is still right in front of the bird stays in reach, so the eat button does not flicker. The
// sensor's own memory is left as it is: once the food has left it, it is in reach only while it
// is that close.
GameObject* BirdFeeding::foodInReach(const PlayerTriggerCollider& front) {
    if (isFood(front)) {
        foodInReach_ = front.colobj;
        return front.colobj.get();
    }
    GameObject* food = foodInReach_.get();
    if (food && food->activeInHierarchy() && distance(food->transform().position(), front.transform().position()) <= kEatReach)
        return food;
    foodInReach_ = nullptr;
    return nullptr;
}

void BirdFeeding::check() {
    PlayerTriggerCollider* front = f_.front.get();
    swallow(front);
    GameObject* food = front ? foodInReach(*front) : nullptr;
    if (!food) {
        if (front) enableSensorBox(*front);
        BirdWorld::show(f_.btnFood, false);
        return;
    }
    if (!p_.flight.walking()) return;
    BirdWorld::show(f_.btnFood, true);
    if (eatf_ <= kBiteApplies) return;
    if (food->compareTag("food")) applyBite(*food, 2, 3, 3, 10);
    else if (food->compareTag("Nektar")) applyBite(*food, 15, 15, 6, 0);
}

void BirdFeeding::applyBite(GameObject& bitten, float food, float health, float energy, int coins) {
    p_.vitals.eat(food, health, energy);
    if (GameManager* m = world_.manager()) m->playerInfo.addCoins(coins);
    f_.eaten += 1;
    world_.playSound("soundEat");
    eatf_ = 0;
    eaten_ = &bitten;
    if (PlayerTriggerCollider* front = f_.front.get()) front->forget();
    foodInReach_ = nullptr;
    // The food is swallowed by the check of a later frame: a patch gives one bite.
    XPf_ = XPtimer_;
}

void BirdFeeding::swallow(PlayerTriggerCollider* front) {
    if (XPf_ <= kBiteApplies) return;
    XPf_ = 0;
    GameObject* food = eaten_.get();
    eaten_ = nullptr;
    if (!food) return;
    if (auto* stock = food->getComponent<FoodBites>(); stock && !stock->take()) {
        // Bites are left: the food stays in reach, so the next press bites again at once.
        foodInReach_ = food;
        if (front) enableSensorBox(*front);
        return;
    }
    f_.isDew = food->compareTag("food");
    f_.isNektar = food->compareTag("Nektar");
    world_.engine().destroy(*food);
    // The sensor may have found it again since the bite: it must not be bitten once more.
    if (front && front->colobj.get() == food) front->forget();
    foodInReach_ = nullptr;
    f_.isNonFood = false;
    world_.playSound("soundEat");
    BirdWorld::show(f_.btnFood, false);
    if (front) enableSensorBox(*front);
}

void BirdFeeding::payGold() {
    f_.isNonFood = true;
    GameManager* m = world_.manager();
    auto pay = [&](bool& flag, int coins) {
        if (!flag) return;
        if (m) m->playerInfo.addCoins(coins);
        flag = false;
        world_.playSound("soundLvl");
        if (m) BirdWorld::show(m->bntGold, false);
    };
    pay(f_.isDew, 50);
    pay(f_.isNektar, 75);
}

}  // namespace bl
