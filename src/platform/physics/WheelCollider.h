#pragma once
// A wheel of a car: it hangs below its object from the car's body and drives, brakes and steers
// by the torques and angle game code writes each frame.

#include "platform/core/Component.h"
#include "platform/math/Quat.h"
#include "platform/physics/PhysicsId.h"

namespace bl {

class Rigidbody;

class WheelCollider : public Component {
public:
    float radius = 0.4f;
    float suspensionDistance = 0.3f;
    float spring = 35000;
    float damper = 4500;
    float grip = 10.5f;
    float motorTorque = 0;  // N m
    float brakeTorque = 0;  // N m
    float steerAngle = 0;   // degrees, positive turns right

    template <class T> static void describe(T& t) {
        t.field("radius", &WheelCollider::radius)
            .field("suspensionDistance", &WheelCollider::suspensionDistance)
            .field("spring", &WheelCollider::spring)
            .field("damper", &WheelCollider::damper)
            .field("grip", &WheelCollider::grip)
            .field("motorTorque", &WheelCollider::motorTorque)
            .field("brakeTorque", &WheelCollider::brakeTorque)
            .field("steerAngle", &WheelCollider::steerAngle)
            .template property<float>("rpm", [](const WheelCollider& w) { return w.rpm(); });
    }

    float rpm() const;
    bool isGrounded() const;
    // The ground contact point, when grounded.
    bool groundHit(Vec3& point, Vec3& normal) const;
    // The wheel's centre and turn, for drawing a wheel model.
    void worldPose(Vec3& position, Quat& rotation) const;

    void onEnable() override;
    void onDisable() override;

private:
    friend class PhysicsSystem;
    WheelId id_;
    const Rigidbody* boundTo_ = nullptr;
    float pushedMotor_ = 0, pushedBrake_ = 0, pushedSteer_ = 0;
};

}  // namespace bl
