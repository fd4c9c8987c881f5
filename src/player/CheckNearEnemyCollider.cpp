/*
 * Trigger events keep a list of enemy colliders, which inReach() searches for the closest target
 * that can still be struck. The frame update drops entries whose collider is gone or going, and
 * clears the flag once none are left.
 */
#include "player/CheckNearEnemyCollider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "player/AttackTarget.h"

namespace bl {

namespace {

bool isEnemy(const Collider& c) { return !c.gameObject().isBeingRemoved() && c.gameObject().compareTag("Enemy"); }

// The enemy mark is a child of the animal; the animal carries what takes the damage.
GameObject* targetOf(GameObject& mark) {
    // The climb ends at the first object with an AttackTarget; if that one is defeated, nothing
    // higher is tried.
    for (GameObject* o = &mark; o; o = o->transform().parent() ? &o->transform().parent()->gameObject() : nullptr)
        if (auto* t = o->getComponent<AttackTarget>()) return t->defeated() ? nullptr : o;
    return nullptr;
}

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

GameObject* CheckNearEnemyCollider::inReach(Vec3 from) const {
    GameObject* best = nullptr;
    // Distances are compared squared, so no root is needed: a target 1.5 and 2 away along the two
    // level axes gives 6.25, just within reach. Height is tested on its own.
    float nearest = kStrikeReach * kStrikeReach;
    for (const Ref<Collider>& mark : Dogs_Enemy) {
        // Entries can go stale between two updates, so they are checked here too.
        if (!mark || mark->gameObject().isBeingRemoved()) continue;
        GameObject* target = targetOf(mark->gameObject());
        if (!target) continue;
        Vec3 off = target->transform().position() - from;
        float across = off.x * off.x + off.z * off.z;
        if (across <= nearest && std::abs(off.y) <= kStrikeReach) {
            nearest = across;
            best = target;
        }
    }
    return best;
}

void CheckNearEnemyCollider::update() {
    std::erase_if(Dogs_Enemy, [](const Ref<Collider>& e) { return !e || e->gameObject().isBeingRemoved(); });
    if (Dogs_Enemy.empty()) nearEnemy = false;
}

}  // namespace bl
