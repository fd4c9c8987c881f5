#pragma once

#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "platform/physics/PhysicsId.h"
#include "platform/physics/VehicleRaycaster.h"
#include "platform/physics/WheelDesc.h"
#include "platform/physics/WheelState.h"

namespace bl {

class Body;
class LayerMatrix;

// The wheels of one chassis body, on Bullet's ray-cast vehicle. Torques are turned into what
// Bullet takes: a drive force at the contact (torque / radius) and a brake impulse per step.
class Vehicle {
public:
    Vehicle(Body& chassis, const btCollisionWorld& world, const LayerMatrix& layers);
    ~Vehicle();
    Vehicle(const Vehicle&) = delete;
    Vehicle& operator=(const Vehicle&) = delete;

    void addWheel(WheelId id, const WheelDesc& desc);
    void removeWheel(WheelId id);
    bool empty() const { return wheels_.empty(); }

    void setSteer(WheelId id, float degrees);
    void setMotorTorque(WheelId id, float torque);
    void setBrakeTorque(WheelId id, float torque);
    WheelState state(WheelId id) const;

    void prepareStep(float dt);
    void finishStep(float dt);

private:
    struct Wheel {
        WheelId id;
        WheelDesc desc;
        float steer = 0.0f;  // degrees, positive turns right
        float motor = 0.0f;
        float brake = 0.0f;
        float lastRotation = 0.0f;
        WheelState state;
    };

    Wheel* find(WheelId id);
    const Wheel* find(WheelId id) const;
    void rebuild();
    void addToBullet(const Wheel& wheel);
    bool active() const;

    Body& chassis_;
    VehicleRaycaster raycaster_;
    btRaycastVehicle::btVehicleTuning tuning_;
    std::unique_ptr<btRaycastVehicle> vehicle_;
    std::vector<Wheel> wheels_;
};

}  // namespace bl
