/*
 * Registers colliders with the physics system while they are enabled, and caches each one's body
 * until the engine's structure version changes.
 */
#include "platform/physics/Collider.h"

#include "platform/core/Engine.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody.h"

namespace bl {

Rigidbody* Collider::attachedRigidbody() const {
    uint64_t now = engine().structureVersion();
    if (foundAt_ == now) return foundBody_.get();
    Rigidbody* found = nullptr;
    // Disabled bodies are skipped, so the nearest active one wins; finding none is cached as well.
    for (const Transform* t = &transform(); t && !found; t = t->parent())
        if (Rigidbody* rb = t->gameObject().getComponent<Rigidbody>(); rb && rb->isActiveAndEnabled()) found = rb;
    foundBody_ = found;
    foundAt_ = now;
    return found;
}

void Collider::onEnable() { engine().system<PhysicsSystem>().add(*this); }

void Collider::onDisable() {
    if (auto* s = engine().findSystem<PhysicsSystem>()) s->remove(*this);
}

}  // namespace bl
