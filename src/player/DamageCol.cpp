/*
 * Takes health from the bird when its body strikes a CanDamage object in fast flight or a car
 * enters its trigger, and pushes the body backwards each time. Collisions go to hit; trigger
 * reports go to touched and untouched, which count collider pairs per car.
 */
#include "player/DamageCol.h"

#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "player/PlayerController.h"

namespace bl {

namespace {

constexpr float kHardHitSpeed = 4;
constexpr float kHardHitShare = 0.05f;
constexpr float kCarDamage = 50;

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
    // Only a bird in the air at speed 4 or more is hurt; with healthMax 200 the hit costs 10.
    if (!pc || pc->isGround || pc->runSpeed < kHardHitSpeed) return;
    pc->healthCurrent -= pc->healthMax * kHardHitShare;
    pushBack(2);
}

void DamageCol::touched(GameObject& other) {
    if (!other.compareTag("Auto")) return;
    if (Touch* t = touchOf(other)) {
        ++t->pairs;
        return;
    }
    cars_.push_back({&other, 1});
    if (PlayerController* pc = PlayerController::Instance(engine())) pc->healthCurrent -= kCarDamage;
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
