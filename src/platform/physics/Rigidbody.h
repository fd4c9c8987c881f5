#pragma once
// A simulated body. Its colliders are the collider components on its object and on children
// that have no body of their own. Field writes take effect at the next physics step; velocity
// and forces go through the methods.

#include "platform/core/Component.h"
#include "platform/math/Quat.h"
#include "platform/physics/PhysicsId.h"

namespace bl {

enum class ForceMode { Force, Impulse, VelocityChange, Acceleration };

class Rigidbody : public Component {
public:
    float mass = 1;
    bool useGravity = true;
    bool isKinematic = false;
    float drag = 0;
    float angularDrag = 0.05f;
    bool freezeRotationX = false, freezeRotationY = false, freezeRotationZ = false;
    bool autoCenterOfMass = true;
    Vec3 centerOfMass;  // in the object's frame, when not automatic
    // Held on the terrain by a height test instead of contacts with it: for upright walkers that
    // game code moves and keeps on the ground (no collisions with the ground are reported).
    bool walksOnTerrain = false;

    template <class T> static void describe(T& t) {
        t.field("mass", &Rigidbody::mass)
            .field("useGravity", &Rigidbody::useGravity)
            .field("isKinematic", &Rigidbody::isKinematic)
            .field("drag", &Rigidbody::drag)
            .field("angularDrag", &Rigidbody::angularDrag)
            .field("freezeRotationX", &Rigidbody::freezeRotationX)
            .field("freezeRotationY", &Rigidbody::freezeRotationY)
            .field("freezeRotationZ", &Rigidbody::freezeRotationZ)
            .field("autoCenterOfMass", &Rigidbody::autoCenterOfMass)
            .field("centerOfMass", &Rigidbody::centerOfMass)
            .field("walksOnTerrain", &Rigidbody::walksOnTerrain)
            .template property<Vec3>("velocity", [](const Rigidbody& r) { return r.velocity(); },
                                     [](Rigidbody& r, const Vec3& v) { r.setVelocity(v); });
    }

    Vec3 velocity() const;
    void setVelocity(Vec3 v);
    Vec3 angularVelocity() const;  // radians per second
    void setAngularVelocity(Vec3 w);
    void addForce(Vec3 f, ForceMode mode = ForceMode::Force);
    void addTorque(Vec3 torque);
    void setUseGravity(bool on) { useGravity = on; }

    void onEnable() override;
    void onDisable() override;

private:
    friend class PhysicsSystem;
    // Pending velocities and forces reach the world before the next ray, as a move does.
    void queueSync();
    bool listed_ = false;
    bool queued_ = false;    // on the system's list of bodies with pending changes
    uint64_t syncOrder_ = 0;  // place in the system's list of bodies
    BodyId body_;
    Vec3 pendingVelocity_, pendingAngular_;
    bool hasPendingVelocity_ = false, hasPendingAngular_ = false;
    Vec3 pendingImpulse_, pendingForce_, pendingTorque_;
    // What was last given to the world, to push only changes.
    struct Pushed {
        float mass, drag, angularDrag;
        bool useGravity, isKinematic, fx, fy, fz, autoCom, walks;
        Vec3 com;
        bool operator==(const Pushed&) const = default;
    } pushed_{};
    Vec3 writtenPosition_;
    Quat writtenRotation_;
};

}  // namespace bl
