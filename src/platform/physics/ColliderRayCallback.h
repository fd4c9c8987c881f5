#pragma once

#include <cstdint>

#include <btBulletCollisionCommon.h>

namespace bl {

class Body;
class PhysCollider;

// Bullet ray callback that keeps the nearest solid collider on the given layers. It skips
// triggers and, optionally, the colliders of one body (a car's wheels must not see the car).
class ColliderRayCallback : public btCollisionWorld::RayResultCallback {
public:
    ColliderRayCallback(uint32_t layerMask, const Body* ignored);

    bool needsCollision(btBroadphaseProxy* proxy) const override;
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override;

    const PhysCollider* collider() const { return hit_; }
    const btVector3& normal() const { return normal_; }

private:
    uint32_t mask_;
    const Body* ignored_;
    const PhysCollider* hit_ = nullptr;
    btVector3 normal_{0, 0, 0};
};

}  // namespace bl
