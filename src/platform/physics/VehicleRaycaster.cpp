/*
 * Answers Bullet's wheel rays with the nearest accepted collider, filtered by the chassis's layers
 * and leaving the chassis out.
 */
#include "platform/physics/VehicleRaycaster.h"

#include "platform/physics/Body.h"
#include "platform/physics/ColliderRayCallback.h"
#include "platform/physics/LayerMatrix.h"

namespace bl {

void* VehicleRaycaster::castRay(const btVector3& from, const btVector3& to,
                                btVehicleRaycasterResult& result) {
    uint32_t own = chassis_.info().layers;
    // A chassis without any layer bits has nothing to look up, so its rays may hit every layer.
    uint32_t mask = own ? layers_.reach(own) : LayerMatrix::kAllLayers;
    ColliderRayCallback callback(mask, &chassis_);
    world_.rayTest(from, to, callback);
    if (!callback.collider()) return nullptr;
    // The fraction runs from 0 at `from` to 1 at `to`: 0.25 on a 2 m ray is a hit 0.5 m down.
    result.m_hitPointInWorld = from.lerp(to, callback.m_closestHitFraction);
    result.m_hitNormalInWorld = callback.normal().normalized();
    result.m_distFraction = callback.m_closestHitFraction;
    return const_cast<btCollisionObject*>(callback.m_collisionObject);
}

}  // namespace bl
