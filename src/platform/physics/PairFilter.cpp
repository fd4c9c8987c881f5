/*
 * Rejects object pairs by cheap tests on their ObjectInfo records, read through each Bullet
 * object's user pointer. A body's compound has one record for all its colliders, so passing here
 * only means "perhaps"; collidersMayTouch() settles a specific pair from the colliders' own
 * descriptions.
 */
#include "platform/physics/PairFilter.h"

#include "platform/physics/PhysCollider.h"
#include "platform/physics/LayerMatrix.h"

namespace bl {

namespace {

const ObjectInfo* infoOf(const btBroadphaseProxy* proxy) {
    auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    return object ? static_cast<const ObjectInfo*>(object->getUserPointer()) : nullptr;
}

}  // namespace

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const {
    bool groups = (p0->m_collisionFilterGroup & p1->m_collisionFilterMask) != 0 &&
                  (p1->m_collisionFilterGroup & p0->m_collisionFilterMask) != 0;
    if (!groups) return false;
    const ObjectInfo* a = infoOf(p0);
    const ObjectInfo* b = infoOf(p1);
    // An object without a record passes on its group masks alone.
    return !a || !b || objectsMayTouch(*a, *b);
}

bool PairFilter::objectsMayTouch(const ObjectInfo& a, const ObjectInfo& b) const {
    if (a.body && a.body == b.body) return false;
    if (a.bodyOwner && a.bodyOwner == b.bodyOwner) return false;
    if (a.mobility == Mobility::Static && b.mobility == Mobility::Static) return false;
    // Walkers get their ground height elsewhere, so contacts with a heightfield would hold them up
    // twice.
    if ((a.walker && b.ground) || (b.walker && a.ground)) return false;
    // Solids push each other only when one of them is driven by the solver.
    bool eitherTrigger = a.trigger || b.trigger;
    bool eitherDynamic = a.mobility == Mobility::Dynamic || b.mobility == Mobility::Dynamic;
    if (!eitherTrigger && !eitherDynamic) return false;
    // A trigger pair only matters to someone who reacts to the other side's tag.
    if (eitherTrigger && !(a.hears & b.tags) && !(b.hears & a.tags)) return false;
    // The layer sets are unions: a compound with layers 1 and 3 passes if either interacts with
    // the other side.
    return layers_.anyInteract(a.layers, b.layers);
}

bool PairFilter::collidersMayTouch(const PhysCollider& a, const PhysCollider& b) const {
    if (&a == &b) return false;
    if (a.body() && a.body() == b.body()) return false;
    void* group = a.desc().bodyOwner;
    // A null group is no group, so two ungrouped colliders are not excluded here.
    if (group && group == b.desc().bodyOwner) return false;
    return a.enabled() && b.enabled() && layers_.interacts(a.desc().layer, b.desc().layer);
}

}  // namespace bl
