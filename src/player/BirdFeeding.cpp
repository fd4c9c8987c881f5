#include "player/BirdFeeding.h"

#include <algorithm>

#include "flow/GameManager.h"
#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "player/PlayerController.h"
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

void BirdFeeding::eat() {
    if (!shown(bird_.btnFood) || eating() || bird_.attacking()) return;
    bird_.setPose(BirdPose::Eat);
    eatf_ = eattimer_;
    PlayerController::EatMission(bird_.engine()).raise(TaskType::Eat, 1);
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
    PlayerTriggerCollider* front = bird_.PTC.get();
    swallow(front);
    GameObject* food = front ? foodInReach(*front) : nullptr;
    if (!food) {
        if (front) enableSensorBox(*front);
        PlayerController::show(bird_.btnFood, false);
        return;
    }
    if (bird_.playerType != PlayerType::Ground) return;
    PlayerController::show(bird_.btnFood, true);
    if (eatf_ <= kBiteApplies) return;
    if (food->compareTag("food")) applyBite(*food, 2, 3, 3, 10);
    else if (food->compareTag("Nektar")) applyBite(*food, 15, 15, 6, 0);
}

void BirdFeeding::applyBite(GameObject& bitten, float food, float health, float energy, int coins) {
    bird_.foodCurrent += food;
    bird_.heal(health);
    bird_.energyCurrent += energy;
    if (GameManager* m = bird_.manager()) m->playerInfo.addCoins(coins);
    bird_.currentEat += 1;
    bird_.SoundPlay("soundEat");
    eatf_ = 0;
    eaten_ = &bitten;
    if (PlayerTriggerCollider* front = bird_.PTC.get()) {
        front->colobj = nullptr;
        front->coltag.clear();
    }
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
    bird_.isDew = food->compareTag("food");
    bird_.isNektar = food->compareTag("Nektar");
    bird_.engine().destroy(*food);
    bird_.isNonFood = false;
    bird_.SoundPlay("soundEat");
    PlayerController::show(bird_.btnFood, false);
    if (front) enableSensorBox(*front);
}

void BirdFeeding::payGold() {
    bird_.isNonFood = true;
    GameManager* m = bird_.manager();
    auto pay = [&](bool& flag, int coins) {
        if (!flag) return;
        if (m) m->playerInfo.addCoins(coins);
        flag = false;
        bird_.SoundPlay("soundLvl");
        if (m) PlayerController::show(m->bntGold, false);
    };
    pay(bird_.isDew, 50);
    pay(bird_.isNektar, 75);
}

}  // namespace bl
