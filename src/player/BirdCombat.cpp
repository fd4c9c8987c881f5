#include "player/BirdCombat.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "player/AttackTarget.h"
#include "player/PlayerController.h"
#include "player/PlayerTriggerCollider.h"

namespace bl {

bool BirdCombat::free() const { return !bird_.eating() && !attacking(); }

void BirdCombat::loseEnergy(float cost) { bird_.energyCurrent = std::max(0.0f, bird_.energyCurrent - cost); }

// The animal the sensor touches, else the enemy within reach that ATTACK shows for; the bird
// turns to face it (or, kicking behind, turns its back to it) as the blow lands.
void BirdCombat::hitBot(PlayerTriggerCollider* sensor, float damage, bool behind) {
    if (!sensor) return;
    GameObject* o = sensor->coltag == "Animal" ? sensor->colobj.get() : nullptr;
    auto* target = o ? o->getComponent<AttackTarget>() : nullptr;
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
    bird_.SoundPlay("soundPunch");
}

void BirdCombat::face(Vec3 at, bool behind) {
    Transform* b = bird_.body();
    if (!b) return;
    Vec3 off = at - b->position();
    if (off.x * off.x + off.z * off.z < 1e-6f) return;
    float yaw = std::atan2(off.x, off.z) * 57.2957795f + (behind ? 180.0f : 0.0f);
    Vec3 e = b->eulerAngles();
    b->setEulerAngles({e.x, yaw, e.z});
}

void BirdCombat::peck() {
    if (bird_.playerType != PlayerType::Ground || !free()) return;
    bird_.SoundPlay("soundPlayerAttack");
    attackf_ = attacktimer_;
    loseEnergy(5);
    hitBot(bird_.PTC.get(), bird_.dmg_multiplier * static_cast<float>(bird_.Damage));
    bird_.setPose(BirdPose::Peck);
}

void BirdCombat::swipe() {
    if (bird_.energyCurrent < 45 || !free()) return;
    bird_.SoundPlay("soundPlayerAttack");
    attackf_ = attacktimer_;
    loseEnergy(45);
    hitBot(bird_.PTC.get(), bird_.dmg_multiplier * 2 * static_cast<float>(bird_.Damage));
    bird_.setPose(BirdPose::Peck);
    if (Transform* b = bird_.body()) bird_.flight_.setBodyVelocity(b->forward() * bird_.attackSpeed);
}

void BirdCombat::backAttack() {
    if (!free() || bird_.energyCurrent < 25) return;
    bird_.SoundPlay("soundPlayerAttack");
    attackfBack_ = attacktimer_;
    loseEnergy(25);
    hitBot(bird_.PTCBack.get(), bird_.dmg_multiplier * 2 * static_cast<float>(bird_.Damage), true);
    bird_.setPose(BirdPose::FlapHard);
}

void BirdCombat::heal() {
    if (bird_.energyCurrent < 80) return;
    bird_.heal(bird_.healthMax * 0.5f);
    loseEnergy(80);
}

void BirdCombat::countDown(float dt) {
    attackf_ -= dt;
    if (attackf_ < 0) attackf_ = 0;
    else bird_.setPose(BirdPose::Peck);
    attackfBack_ -= dt;
    if (attackfBack_ < 0) attackfBack_ = 0;
    else bird_.setPose(BirdPose::FlapHard);
}

}  // namespace bl
