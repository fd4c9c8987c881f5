/*
 * Runs the bird's attacks on two countdown timers. An attack that passes its checks sets its
 * timer, spends energy, strikes through hitBot and sets a pose, which countDown reapplies until
 * the time is up. A running bite or front attack blocks new attacks.
 */
#include "player/BirdCombat.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "player/AttackTarget.h"
#include "player/BirdAnimation.h"
#include "player/BirdBody.h"
#include "player/BirdFeeding.h"
#include "player/BirdFlight.h"
#include "player/BirdVitals.h"
#include "player/BirdWorld.h"
#include "player/PlayerTriggerCollider.h"

namespace bl {

bool BirdCombat::free() const { return !p_.feeding.eating() && !attacking(); }

// The animal the sensor touches, else the enemy within reach that ATTACK shows for; the bird
// turns to face it (or, kicking behind, turns its back to it) as the blow lands.
void BirdCombat::hitBot(PlayerTriggerCollider* sensor, float damage, bool behind) {
    if (!sensor) return;
    GameObject* o = sensor->coltag == "Animal" ? sensor->colobj.get() : nullptr;
    auto* target = o ? o->getComponent<AttackTarget>() : nullptr;
    // An enemy in reach replaces a touched animal that has no AttackTarget or is already down.
    // With neither animal nor enemy the blow ends without the punch sound.
    if (!target || target->defeated()) {
        if (GameObject* enemy = sensor->enemyInReach()) {
            o = enemy;
            target = enemy->getComponent<AttackTarget>();
        } else if (sensor->coltag != "Animal") {
            return;
        }
    }
    if (target) {
        face(o->transform().position(), behind);
        target->takeDamage(damage);
    }
    world_.playSound("soundPunch");
}

void BirdCombat::face(Vec3 at, bool behind) {
    Transform* b = p_.body.transform();
    if (!b) return;
    Vec3 off = at - b->position();
    // Within a millimetre sideways there is no direction to turn to.
    if (off.x * off.x + off.z * off.z < 1e-6f) return;
    // Yaw 0 looks along +z: an offset of 3 in x and 3 in z gives 45 degrees, or 225 when kicking
    // behind.
    float yaw = std::atan2(off.x, off.z) * kRadToDeg + (behind ? 180.0f : 0.0f);
    Vec3 e = b->eulerAngles();
    b->setEulerAngles({e.x, yaw, e.z});
}

void BirdCombat::peck() {
    if (!p_.flight.walking() || !free()) return;
    world_.playSound("soundPlayerAttack");
    attackf_ = attacktimer_;
    p_.vitals.spendEnergy(5);
    hitBot(f_.front.get(), f_.dmgMultiplier * static_cast<float>(f_.damage));
    p_.animation.setPose(BirdPose::Peck);
}

void BirdCombat::swipe() {
    if (p_.vitals.energy() < 45 || !free()) return;
    world_.playSound("soundPlayerAttack");
    attackf_ = attacktimer_;
    p_.vitals.spendEnergy(45);
    hitBot(f_.front.get(), f_.dmgMultiplier * 2 * static_cast<float>(f_.damage));
    p_.animation.setPose(BirdPose::Peck);
    // Comes after hitBot, whose turn decides where forward points, so the lunge goes at the
    // target.
    if (Transform* b = p_.body.transform()) p_.body.setVelocity(b->forward() * f_.attackSpeed);
}

void BirdCombat::backAttack() {
    if (!free() || p_.vitals.energy() < 25) return;
    world_.playSound("soundPlayerAttack");
    attackfBack_ = attacktimer_;
    p_.vitals.spendEnergy(25);
    hitBot(f_.back.get(), f_.dmgMultiplier * 2 * static_cast<float>(f_.damage), true);
    p_.animation.setPose(BirdPose::FlapHard);
}

void BirdCombat::heal() {
    if (p_.vitals.energy() < 80) return;
    p_.vitals.heal(p_.vitals.healthMax() * 0.5f);
    p_.vitals.spendEnergy(80);
}

void BirdCombat::countDown(float dt) {
    attackf_ -= dt;
    // Exactly 0 means idle, as attacking() tests for it: 0.3 less 0.5 is stored as 0, not -0.2.
    if (attackf_ < 0) attackf_ = 0;
    else p_.animation.setPose(BirdPose::Peck);
    attackfBack_ -= dt;
    if (attackfBack_ < 0) attackfBack_ = 0;
    else p_.animation.setPose(BirdPose::FlapHard);
}

void BirdCombat::countBoost(float dt) {
    if (f_.boostLeft > 0) {
        f_.boostLeft -= dt;
    } else {
        f_.boostLeft = 0;
        // Rewritten on every call without a boost, so damage raised without boostLeft lasts only
        // until the next call.
        f_.damage = f_.defaultDamage;
    }
}

}  // namespace bl
