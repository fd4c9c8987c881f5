#pragma once

#include <btBulletCollisionCommon.h>

#include "platform/physics/ObjectInfo.h"

namespace bl {

class PhysCollider;
class LayerMatrix;

// Decides in the broadphase which Bullet objects may touch, so pairs that can never report (an
// object's own colliders, two static objects, ignored layers) cost nothing afterwards.
class PairFilter : public btOverlapFilterCallback {
public:
    explicit PairFilter(const LayerMatrix& layers) : layers_(layers) {}

    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override;

    bool objectsMayTouch(const ObjectInfo& a, const ObjectInfo& b) const;
    // The same rules for two colliders, for bodies whose colliders differ in layer or group.
    bool collidersMayTouch(const PhysCollider& a, const PhysCollider& b) const;

private:
    const LayerMatrix& layers_;
};

}  // namespace bl
