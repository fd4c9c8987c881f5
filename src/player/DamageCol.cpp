#include "player/DamageCol.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "player/PlayerController.h"

namespace bl {

namespace {

constexpr float kHardHitSpeed = 4;
constexpr float kHardHitShare = 0.05f;
constexpr float kCarDamage = 50;
// How far the body may move within a physics step past a bumper it touched.
constexpr float kReachSlack = 0.25f;

}  // namespace

void DamageCol::start() { rb = getComponent<Rigidbody>(); }

void DamageCol::onCollisionEnter(const Collision& collision) {
    if (collision.gameObject) hit(*collision.gameObject);
}

void DamageCol::onTriggerEnter(Collider& other) { touched(other.gameObject()); }

void DamageCol::onTriggerExit(Collider& other) { untouched(other.gameObject()); }

DamageCol::Touch* DamageCol::touchOf(const GameObject& car) {
    // Cars removed while touching send no leaving report: forget them here.
    std::erase_if(cars_, [](const Touch& t) { return !t.car; });
    for (Touch& t : cars_)
        if (t.car.get() == &car) return &t;
    return nullptr;
}

void DamageCol::hit(GameObject& other) {
    if (!other.compareTag("CanDamage")) return;
    PlayerController* pc = PlayerController::Instance(engine());
    if (!pc || pc->isGround || pc->runSpeed < kHardHitSpeed) return;
    pc->hurt(pc->healthMax * kHardHitShare, HurtCause::Crash);
    pushBack(2);
}

// The bird's wide sensors (the enemy and herd spheres) are triggers of its body too; a bumper
// only they touch is a car driving past, not one running into the bird.
bool DamageCol::reachesBody(const GameObject& car) const {
    const auto* bumper = car.getComponent<BoxCollider>();
    const auto* capsule = getComponent<CapsuleCollider>();
    if (!bumper || !capsule) return true;
    const Transform& t = car.transform();
    Vec3 body = transform().transformPoint(capsule->center);
    Vec3 half = bumper->size * 0.5f;
    Vec3 local = t.inverseTransformPoint(body) - bumper->center;
    Vec3 nearest = bumper->center + Vec3{std::clamp(local.x, -half.x, half.x), std::clamp(local.y, -half.y, half.y),
                                         std::clamp(local.z, -half.z, half.z)};
    float reach = capsule->radius + capsule->height / 2 + kReachSlack;
    return distance(t.transformPoint(nearest), body) <= reach;
}

void DamageCol::touched(GameObject& other) {
    if (!other.compareTag("Auto")) return;
    Touch* t = touchOf(other);
    if (!t) t = &cars_.emplace_back(Touch{&other, 0, false});
    ++t->pairs;
    if (t->hurt || !reachesBody(other)) return;
    t->hurt = true;
    if (PlayerController* pc = PlayerController::Instance(engine())) pc->hurt(kCarDamage, HurtCause::Car);
    pushBack(3);
}

void DamageCol::untouched(GameObject& other) {
    Touch* t = touchOf(other);
    // The car is forgotten when its last pair parts, so a later touch costs health again.
    if (t && --t->pairs <= 0) std::erase_if(cars_, [&](const Touch& c) { return c.car.get() == &other; });
}

void DamageCol::pushBack(float impulse) {
    if (Rigidbody* body = rb.get()) body->addForce(-transform().forward() * impulse, ForceMode::Impulse);
}

}  // namespace bl
