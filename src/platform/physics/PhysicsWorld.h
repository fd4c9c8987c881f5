#pragma once

#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "platform/physics/BodyDesc.h"
#include "platform/physics/ColliderDesc.h"
#include "platform/physics/ContactEvent.h"
#include "platform/physics/ContactTracker.h"
#include "platform/physics/IdMap.h"
#include "platform/physics/LayerMatrix.h"
#include "platform/physics/PhysicsId.h"
#include "platform/physics/RayHit.h"
#include "platform/physics/TagBits.h"
#include "platform/physics/WheelDesc.h"
#include "platform/physics/WheelState.h"

class btBroadphaseInterface;
struct btCollisionAlgorithmCreateFunc;
class btCollisionDispatcher;
class btCollisionObject;
class btDefaultCollisionConfiguration;
class btDiscreteDynamicsWorld;
class btGhostPairCallback;
class btPersistentManifold;
class btSequentialImpulseConstraintSolver;

namespace bl {

class Body;
class PhysCollider;
class PairFilter;
class Vehicle;

// A self-contained Bullet world: bodies, colliders, triggers, layers, ray casts and cars.
// Callers hold ids; an id whose target is gone is ignored by setters and reads as a default.
// Nothing moves between steps on its own: the caller sets poses, then calls step().
class PhysicsWorld {
public:
    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    Vec3 gravity() const;
    void setGravity(Vec3 g);
    const LayerMatrix& layers() const { return layers_; }
    void setLayersInteract(int a, int b, bool on);

    // Bodies. Removing a body removes its colliders and wheels, without "left" reports.
    BodyId addBody(const BodyDesc& desc);
    void removeBody(BodyId id);
    bool hasBody(BodyId id) const { return body(id) != nullptr; }
    // Current settings of the body (pose and velocities are read separately).
    const BodyDesc* bodyDesc(BodyId id) const;
    Pose bodyPose(BodyId id) const;
    // Moves the body there at once; a kinematic body sweeps there over the next step instead,
    // pushing what it meets.
    void setBodyPose(BodyId id, const Pose& pose);
    Vec3 velocity(BodyId id) const;
    void setVelocity(BodyId id, Vec3 v);  // wakes the body
    Vec3 angularVelocity(BodyId id) const;  // radians per second
    void setAngularVelocity(BodyId id, Vec3 w);
    // Impulses change the velocity at once; forces and torques add up until the next step.
    void addImpulse(BodyId id, Vec3 impulse);
    void addForce(BodyId id, Vec3 force);
    void addTorque(BodyId id, Vec3 torque);
    void setUseGravity(BodyId id, bool on);
    void setKinematic(BodyId id, bool on);
    void setMass(BodyId id, float mass);
    Vec3 centerOfMass(BodyId id) const;  // in the body's frame
    void setCenterOfMass(BodyId id, std::optional<Vec3> com);
    void setDrag(BodyId id, float drag, float angularDrag);
    void setFreezeRotation(BodyId id, bool x, bool y, bool z);
    void setWalksOnTerrain(BodyId id, bool on);
    // Height of the highest heightfield under (x, z), bilinear between its samples; none
    // where no heightfield lies. Heightfields are taken as upright.
    std::optional<float> groundHeight(float x, float z) const;
    bool isSleeping(BodyId id) const;
    void wake(BodyId id);

    // Colliders. A collider on a body moves with it; one without a body stays where it is put.
    // Heightfields are static only.
    ColliderId addCollider(const ColliderDesc& desc, BodyId body);
    ColliderId addStaticCollider(const ColliderDesc& desc, const Pose& pose);
    // Safe at any time between steps; the collider's contacts end without "left" reports.
    void removeCollider(ColliderId id);
    bool hasCollider(ColliderId id) const { return collider(id) != nullptr; }
    const ColliderDesc* colliderDesc(ColliderId id) const;
    // Switching a collider off ends its contacts without "left" reports.
    void setColliderEnabled(ColliderId id, bool on);
    void setColliderShape(ColliderId id, const ShapeDesc& shape);
    void setColliderCenter(ColliderId id, Vec3 center);
    void setColliderRotation(ColliderId id, Quat rotation);
    void setColliderTrigger(ColliderId id, bool on);
    // A body whose colliders sit on different layers is filtered by all of them together for
    // pushing; contact reports still follow each collider's own layer.
    void setColliderLayer(ColliderId id, int layer);
    void setStaticPose(ColliderId id, const Pose& pose);
    void setColliderTag(ColliderId id, const std::string& tag);
    // What the collider's side hears in trigger reports (see ColliderDesc::hearsAnyTag).
    void setColliderHearing(ColliderId id, bool any, const std::vector<std::string>& tags);

    // Runs exactly one fixed step of dt seconds and gathers that step's contact events.
    void step(float dt);
    // Events of the last step. Per pair of colliders at most one event a step: entered on the
    // first step they touch, stays on each later one (triggers only), left on the first step they
    // no longer do. Sorted by the smaller collider id, then the larger; `a` is the smaller, so
    // identical runs give identical lists. Triggers need real overlap, not bounding boxes.
    const std::vector<ContactEvent>& contactEvents() const { return events_; }

    // Nearest solid collider on `layerMask` within maxDistance of origin along direction.
    // Triggers are never hit, nor the colliders of `ignored` (a body looking past itself).
    std::optional<RayHit> raycast(Vec3 origin, Vec3 direction, float maxDistance,
                                  uint32_t layerMask = LayerMatrix::kAllLayers, BodyId ignored = {}) const;

    // Wheels of a car whose chassis is a dynamic body.
    WheelId addWheel(BodyId chassis, const WheelDesc& desc);
    void removeWheel(WheelId id);
    void setWheelSteer(WheelId id, float degrees);  // positive turns right
    void setWheelMotorTorque(WheelId id, float torque);  // N m
    void setWheelBrakeTorque(WheelId id, float torque);  // N m; a braking wheel is not driven
    WheelState wheelState(WheelId id) const;

private:
    Body* body(BodyId id) const;
    PhysCollider* collider(ColliderId id) const;
    Vehicle* vehicleOf(WheelId id) const;
    // Re-adds everything the collider touches in Bullet after a change; `refilter` when the
    // broadphase must judge its pairs again.
    void refresh(PhysCollider& c, bool refilter);
    void refilterAll();
    void applyTagMasks(PhysCollider& c);
    void collectContacts();
    void addTriggerPoints(const btPersistentManifold& m, bool triggerIsFirst);
    void addCollisionPoints(const btPersistentManifold& m);
    static PhysCollider* resolve(const btCollisionObject* object, int childIndex);
    void fillSides();
    void settleWalkers();

    // Declared in the order Bullet needs them to outlive each other.
    LayerMatrix layers_;
    TagBits tagBits_;
    std::unique_ptr<PairFilter> filter_;
    std::unique_ptr<btGhostPairCallback> ghostCallback_;
    std::unique_ptr<btDefaultCollisionConfiguration> config_;
    std::unique_ptr<btCollisionAlgorithmCreateFunc> groundTests_[2];  // TriggerGroundAlgorithm
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btBroadphaseInterface> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;
    IdMap<PhysCollider> colliders_;
    IdMap<Body> bodies_;  // go before their colliders
    std::map<uint32_t, std::unique_ptr<Vehicle>> vehicles_;  // by chassis body id; before bodies
    std::map<uint32_t, BodyId> wheelChassis_;
    std::vector<const PhysCollider*> grounds_;  // enabled static heightfields
    mutable std::vector<BodyId> staleAabbs_;     // bodies moved since the last step
    ContactTracker tracker_;
    std::vector<ContactEvent> events_;
    uint32_t nextBody_ = 1;
    uint32_t nextCollider_ = 1;
    uint32_t nextWheel_ = 1;
};

}  // namespace bl
