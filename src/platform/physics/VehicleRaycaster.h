#pragma once

#include <btBulletDynamicsCommon.h>

namespace bl {

class Body;
class LayerMatrix;

// Casts a car's wheel rays like the engine's own ray casts: past triggers and the car itself,
// onto the layers the chassis interacts with. (Bullet's default caster stops at triggers.)
class VehicleRaycaster : public btVehicleRaycaster {
public:
    VehicleRaycaster(const btCollisionWorld& world, const Body& chassis, const LayerMatrix& layers)
        : world_(world), chassis_(chassis), layers_(layers) {}

    void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override;

private:
    const btCollisionWorld& world_;
    const Body& chassis_;
    const LayerMatrix& layers_;
};

}  // namespace bl
