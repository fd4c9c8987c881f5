/*
 * Gathers velocity, force and torque requests on the component and queues it with the physics
 * system instead of writing to the world at once. Setters replace the pending value while forces
 * and torques add up. Getters prefer the pending value, so a caller reads back what it has just
 * set.
 */
#include "platform/physics/Rigidbody.h"

#include "platform/core/Engine.h"
#include "platform/physics/PhysicsSystem.h"

namespace bl {

void Rigidbody::onEnable() { engine().system<PhysicsSystem>().add(*this); }

void Rigidbody::onDisable() {
    if (auto* s = engine().findSystem<PhysicsSystem>()) s->remove(*this);
}

Vec3 Rigidbody::velocity() const {
    if (hasPendingVelocity_) return pendingVelocity_;
    auto* s = engine().findSystem<PhysicsSystem>();
    return s && body_ ? s->world().velocity(body_) : Vec3{};
}

void Rigidbody::setVelocity(Vec3 v) {
    pendingVelocity_ = v;
    hasPendingVelocity_ = true;
    queueSync();
}

Vec3 Rigidbody::angularVelocity() const {
    if (hasPendingAngular_) return pendingAngular_;
    auto* s = engine().findSystem<PhysicsSystem>();
    return s && body_ ? s->world().angularVelocity(body_) : Vec3{};
}

void Rigidbody::setAngularVelocity(Vec3 w) {
    pendingAngular_ = w;
    hasPendingAngular_ = true;
    queueSync();
}

// The two mass-free modes are scaled by the mass at the time of the call: with mass 2, a
// VelocityChange of 3 adds an impulse of 6.
void Rigidbody::addForce(Vec3 f, ForceMode mode) {
    switch (mode) {
        case ForceMode::Force: pendingForce_ += f; break;
        case ForceMode::Acceleration: pendingForce_ += f * mass; break;
        case ForceMode::Impulse: pendingImpulse_ += f; break;
        case ForceMode::VelocityChange: pendingImpulse_ += f * mass; break;
    }
    queueSync();
}

void Rigidbody::addTorque(Vec3 torque) {
    pendingTorque_ += torque;
    queueSync();
}

void Rigidbody::queueSync() {
    // Several changes share one queue entry; while unlisted, they stay pending without one.
    if (queued_ || !listed_) return;
    queued_ = true;
    engine().system<PhysicsSystem>().queue(*this);
}

}  // namespace bl
