/*
 * Registers the wheel with the physics system while enabled and reads its results back from the
 * physics world by id. Without a system or a valid id, each reader gives a resting answer instead.
 */
#include "platform/physics/WheelCollider.h"

#include "platform/core/Engine.h"
#include "platform/physics/PhysicsSystem.h"

namespace bl {

void WheelCollider::onEnable() { engine().system<PhysicsSystem>().add(*this); }

void WheelCollider::onDisable() {
    // findSystem may give null, so disabling is harmless when there is no physics system.
    if (auto* s = engine().findSystem<PhysicsSystem>()) s->remove(*this);
}

float WheelCollider::rpm() const {
    auto* s = engine().findSystem<PhysicsSystem>();
    return s && id_ ? s->world().wheelState(id_).rpm : 0.0f;
}

bool WheelCollider::isGrounded() const {
    auto* s = engine().findSystem<PhysicsSystem>();
    return s && id_ && s->world().wheelState(id_).grounded;
}

bool WheelCollider::groundHit(Vec3& point, Vec3& normal) const {
    auto* s = engine().findSystem<PhysicsSystem>();
    if (!s || !id_) return false;
    WheelState w = s->world().wheelState(id_);
    // Written even when the wheel is off the ground; only the early return leaves both arguments
    // untouched.
    point = w.contactPoint;
    normal = w.contactNormal;
    return w.grounded;
}

void WheelCollider::worldPose(Vec3& position, Quat& rotation) const {
    auto* s = engine().findSystem<PhysicsSystem>();
    if (!s || !id_) {
        // Until the wheel is simulated, its object's own pose stands in.
        position = transform().position();
        rotation = transform().rotation();
        return;
    }
    WheelState w = s->world().wheelState(id_);
    position = w.pose.position;
    rotation = w.pose.rotation;
}

}  // namespace bl
