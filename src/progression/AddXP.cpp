/*
 * Shows the gold button when the player enters the zone and hides it on exit, and separately ends
 * the game once health runs out.
 */
#include "progression/AddXP.h"

#include "flow/GameManager.h"
#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"
#include "player/PlayerController.h"

namespace bl {

namespace {

void showGold(Engine& engine, bool on) {
    GameManager* gm = GameManager::Instance(engine);
    if (GameObject* gold = gm ? gm->bntGold.get() : nullptr) gold->setActive(on);
}

}  // namespace

void AddXP::onTriggerEnter(Collider& other) { entered(other.gameObject()); }

void AddXP::onTriggerExit(Collider& other) { left(other.gameObject()); }

void AddXP::entered(GameObject& other) {
    if (!other.compareTag("Player")) return;
    PlayerController* pc = PlayerController::Instance(engine());
    // `isNonFood` is read at entry and not again during the stay, so a change inside the zone
    // shows at the next entry.
    if (pc && !pc->isNonFood) showGold(engine(), true);
}

void AddXP::left(GameObject& other) {
    if (other.compareTag("Player")) showGold(engine(), false);
}

void AddXP::update() {
    // Zero counts as used up, and it is the field's default, so the scene has to supply a positive
    // value.
    if (Healht > 0) return;
    gameObject().setActive(false);
    if (GameManager* gm = GameManager::Instance(engine())) {
        if (GameObject* lose = gm->screenLose.get()) lose->setActive(true);
        gm->ChangeState("Pause");
    }
}

}  // namespace bl
