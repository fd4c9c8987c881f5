/*
 * Lists the colliders tagged Enemy inside the trigger and raises a flag on entry, which drops on
 * an exit or once update finds the list empty.
 */
#include "player/CheckNearEnemyCollider.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"

namespace bl {

namespace {

bool isEnemy(const Collider& c) { return !c.gameObject().isBeingRemoved() && c.gameObject().compareTag("Enemy"); }

}  // namespace

void CheckNearEnemyCollider::onTriggerEnter(Collider& other) {
    if (!isEnemy(other)) return;
    Dogs_Enemy.emplace_back(&other);
    nearEnemy = true;
}

void CheckNearEnemyCollider::onTriggerExit(Collider& other) {
    if (!isEnemy(other)) return;
    // The flag drops even while other enemies are still inside.
    nearEnemy = false;
    auto it = std::find(Dogs_Enemy.begin(), Dogs_Enemy.end(), Ref<Collider>(&other));
    if (it != Dogs_Enemy.end()) Dogs_Enemy.erase(it);
}

void CheckNearEnemyCollider::update() {
    // Drops enemies destroyed or being removed while inside, which would otherwise keep the count
    // up.
    std::erase_if(Dogs_Enemy, [](const Ref<Collider>& e) { return !e || e->gameObject().isBeingRemoved(); });
    if (Dogs_Enemy.empty()) nearEnemy = false;
}

}  // namespace bl
