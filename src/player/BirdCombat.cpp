#include "player/BirdCombat.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "player/AttackTarget.h"
#include "player/PlayerController.h"
#include "player/PlayerTriggerCollider.h"

namespace bl {

bool BirdCombat::free() const { return !bird_.eating() && !attacking(); }

void BirdCombat::loseEnergy(float cost) { bird_.energyCurrent = std::max(0.0f, bird_.energyCurrent - cost); }

void BirdCombat::hitBot(PlayerTriggerCollider* sensor, float damage) {
    if (!sensor || sensor->coltag != "Animal") return;
    if (GameObject* o = sensor->colobj.get())
        if (auto* target = o->getComponent<AttackTarget>()) target->takeDamage(damage);
    bird_.SoundPlay("soundPunch");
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
    hitBot(bird_.PTCBack.get(), bird_.dmg_multiplier * 2 * static_cast<float>(bird_.Damage));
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
