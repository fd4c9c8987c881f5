/*
 * Turns trigger contacts into a remembered object, mission rewards and the state of the attack
 * button. The three physics callbacks pass the touched object to entered, stayed and left. Stay
 * reports refill colobj, coltag and freezet, which update then checks for distance, while pickups
 * are handled once on entry: the object is taken out of play and a class-wide event is raised.
 */
#include "player/PlayerTriggerCollider.h"

#include <cmath>

#include "flow/GameManager.h"
#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"
#include "player/CheckNearEnemyCollider.h"
#include "player/FindObjectGuide.h"
#include "player/PlayerController.h"

namespace bl {

namespace {

constexpr float kForgetDistance = 11;
constexpr float kRememberSeconds = 1.2f;
constexpr int kGroundLayer = 12;
constexpr int kTargetCoins = 200;
constexpr int kFindObjectCoins = 100;
constexpr float kPickupEnergy = 200;

bool exists(const GameObject& o) { return !o.isBeingRemoved(); }

// Tags whose exit report drops the remembered object, even if a different object is the one
// remembered; the next stay report fills it in again.
bool clearsOnLeaving(const GameObject& o) {
    return o.compareTag("food") || o.compareTag("Animal") || o.compareTag("water") || o.compareTag("CanDamage");
}

void addEnergy(Engine& engine, float energy) {
    if (PlayerController* pc = PlayerController::Instance(engine)) pc->gainEnergy(energy);
}

}  // namespace

void PlayerTriggerCollider::start() {
    checkNearEnemyCollider = engine().findObjectOfType<CheckNearEnemyCollider>();
    target = 0;
}

void PlayerTriggerCollider::update() {
    forgetFarObject();
    // Set on each update, so a change made to the button elsewhere lasts until the next one.
    if (GameObject* button = btnAttack.get()) button->setActive(enemyInReach() && !is_food);
}

// Reach is measured from the enemy sensor's own position, not from this trigger's.
GameObject* PlayerTriggerCollider::enemyInReach() const {
    CheckNearEnemyCollider* near = checkNearEnemyCollider.get();
    return near ? near->inReach(near->transform().position()) : nullptr;
}

void PlayerTriggerCollider::forgetFarObject() {
    freezet -= engine().time().deltaTime;
    // The distance test runs while time is left since the last stay report. With frames of 0.5 s,
    // 1.2 becomes 0.7, then 0.2, then -0.3: two tests, after which the object stays remembered
    // untested.
    if (freezet < 0) {
        freezet = 0;
        return;
    }
    GameObject* o = colobj.get();
    if (!o || (coltag != "food" && coltag != "CanDamage")) return;
    d = distance(o->transform().position(), transform().position());
    if (d > kForgetDistance) {
        colobj = nullptr;
        freezet = 0;
        coltag = "null";
    }
}

void PlayerTriggerCollider::onTriggerEnter(Collider& other) { entered(other.gameObject()); }

void PlayerTriggerCollider::onTriggerStay(Collider& other) { stayed(other.gameObject()); }

void PlayerTriggerCollider::onTriggerExit(Collider& other) { left(other.gameObject()); }

void PlayerTriggerCollider::entered(GameObject& other) {
    if (other.compareTag("food")) is_food = true;
    if (!exists(other)) return;
    if (other.compareTag("Target")) enterTarget(other);
    else if (other.compareTag("FindObject")) enterFindObject(other);
    else if (other.compareTag("GetBoss")) enterGetBoss(other);
}

void PlayerTriggerCollider::enterTarget(GameObject& other) {
    target += 1;
    GoToTargetMission(engine()).raise(TaskType::GoToTarget, 1);
    other.setActive(false);
    pay(kTargetCoins);
    addEnergy(engine(), kPickupEnergy);
    // The counter goes back to 0 before the event, so handlers that read targetsEntered get 0. A
    // third target counts as 1 again.
    if (target == 2) {
        target = 0;
        NextTargets(engine()).raise();
    }
}

void PlayerTriggerCollider::enterFindObject(GameObject& other) {
    count_findObject += 1;
    findObjects(engine()).raise(TaskType::FindObjects, 1);
    other.setActive(false);
    // The first two finds move the guide on; later ones still pay coins and energy.
    if (count_findObject <= 2)
        if (FindObjectGuide* guide = engine().findObjectOfType<FindObjectGuide>()) guide->NextObject();
    pay(kFindObjectCoins);
    addEnergy(engine(), kPickupEnergy);
}

// Unlike the other pickups this one is destroyed, and it gives no coins or energy.
void PlayerTriggerCollider::enterGetBoss(GameObject& other) {
    engine().destroy(other);
    FindObjectForGetBoss(engine()).raise(TaskType::FindObjectForTime, 1);
}

void PlayerTriggerCollider::pay(int coins) {
    if (GameManager* gm = GameManager::Instance(engine())) gm->playerInfo.addCoins(coins);
}

void PlayerTriggerCollider::stayed(GameObject& other) {
    if (!exists(other) || other.layer() == kGroundLayer) return;
    // Creatures are skipped so that they don't replace the food or target being remembered.
    if (other.compareTag("ally") || other.compareTag("neutral") || other.compareTag("Enemy")) return;
    colobj = &other;
    coltag = other.tag();
    if (coltag == "food" || coltag == "CanDamage") freezet = kRememberSeconds;
}

void PlayerTriggerCollider::left(GameObject& other) {
    if (clearsOnLeaving(other)) forget();
    if (!other.compareTag("food")) is_food = false;
}

// freezet may keep running, as forgetFarObject does nothing without an object.
void PlayerTriggerCollider::forget() {
    coltag.clear();
    colobj = nullptr;
}

}  // namespace bl
