/*
 * Filters a Bullet ray test in two stages. needsCollision() drops whole objects by trigger flag,
 * ignored body and combined layers; addSingleResult() then finds the collider behind a hit and
 * checks its own layer. Only an accepted hit shortens the ray, so the last one stored is the
 * nearest.
 */
#include "platform/physics/ColliderRayCallback.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include "platform/physics/Body.h"
#include "platform/physics/PhysCollider.h"
#include "platform/physics/LayerMatrix.h"

namespace bl {

ColliderRayCallback::ColliderRayCallback(uint32_t layerMask, const Body* ignored)
    : mask_(layerMask), ignored_(ignored) {
    m_collisionFilterMask = btBroadphaseProxy::AllFilter & ~btBroadphaseProxy::SensorTrigger;
    // Bullet's default convex ray test is centimetres off on large boxes.
    m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
}

bool ColliderRayCallback::needsCollision(btBroadphaseProxy* proxy) const {
    if (!RayResultCallback::needsCollision(proxy)) return false;
    auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    auto* info = static_cast<const ObjectInfo*>(object->getUserPointer());
    if (!info) return true;
    if (info->trigger) return false;
    if (ignored_ && info->body == ignored_) return false;
    // A body's layers combine those of its solid colliders, so one with layers 1 and 3 passes a
    // mask for layer 3 even if the ray then meets its layer 1 child.
    return (info->layers & mask_) != 0;
}

btScalar ColliderRayCallback::addSingleResult(btCollisionWorld::LocalRayResult& result,
                                              bool normalInWorldSpace) {
    auto* info = static_cast<const ObjectInfo*>(result.m_collisionObject->getUserPointer());
    const PhysCollider* c = nullptr;
    if (info && info->collider) {
        c = info->collider;
    } else if (info && info->body) {
        // Bullet reports the child of a compound as the triangle index of the shape info.
        int child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
        c = info->body->child(child);
    }
    // Returning the unchanged fraction keeps the ray at its length, so a rejected child does not
    // hide colliders behind it.
    if (!c || c->isTrigger() || (LayerMatrix::bit(c->desc().layer) & mask_) == 0)
        return m_closestHitFraction;
    hit_ = c;
    m_collisionObject = result.m_collisionObject;
    m_closestHitFraction = result.m_hitFraction;
    normal_ = normalInWorldSpace
                  ? result.m_hitNormalLocal
                  : result.m_collisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
    return result.m_hitFraction;
}

}  // namespace bl
