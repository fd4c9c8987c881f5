#pragma once

#include <memory>
#include <optional>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "platform/physics/BodyDesc.h"
#include "platform/physics/ObjectInfo.h"
#include "platform/physics/PhysicsId.h"

namespace bl {

class PhysCollider;

// A rigid body: one Bullet body whose compound shape holds the enabled solid colliders. Bullet's
// body frame is the centre of mass; everything here takes and gives the object's own frame.
class Body {
public:
    Body(BodyId id, const BodyDesc& desc, btDiscreteDynamicsWorld& world);
    ~Body();
    Body(const Body&) = delete;
    Body& operator=(const Body&) = delete;

    BodyId id() const { return id_; }
    const BodyDesc& desc() const { return desc_; }
    Mobility mobility() const { return desc_.isKinematic ? Mobility::Kinematic : Mobility::Dynamic; }
    btRigidBody& rigidBody() { return *body_; }
    const ObjectInfo& info() const { return info_; }

    // Colliders attached to the body, in creation order. The body does not own them.
    void addCollider(PhysCollider* collider);
    void removeCollider(PhysCollider* collider);
    const std::vector<PhysCollider*>& colliders() const { return colliders_; }
    // The solid collider at this child index of the compound, or null.
    PhysCollider* child(int index) const;
    bool inCompound(const PhysCollider* collider) const;
    // Rebuilds the compound, centre of mass and inertia from the colliders. With `refilter` the
    // body is also re-added to the world, so the broadphase judges all its pairs again.
    void rebuild(bool refilter);
    // Puts the body's trigger objects on its current pose.
    void syncTriggers();

    btTransform objectTransform() const;
    Pose pose() const;
    void setPose(const Pose& pose);
    Vec3 centerOfMass() const;  // in the object's frame

    Vec3 velocity() const;
    void setVelocity(Vec3 v);
    Vec3 angularVelocity() const;
    void setAngularVelocity(Vec3 w);
    void addImpulse(Vec3 impulse);
    void addForce(Vec3 force);
    void addTorque(Vec3 torque);
    bool isSleeping() const;
    void wake();

    void setUseGravity(bool on);
    void setKinematic(bool on);
    void setMass(float mass);
    void setCenterOfMass(std::optional<Vec3> com);
    void setDrag(float drag, float angularDrag);
    void setFreezeRotation(bool x, bool y, bool z);
    // Cars keep their chassis awake: a sleeping chassis would not feel its wheels.
    void setKeepAwake(bool on);
    // Re-reads the world's gravity (Bullet overwrites a body's gravity when it is added).
    void applyGravity();
    // Per-step settings that depend on the step length.
    void prepareStep(float dt);
    void setWalksOnTerrain(bool on);
    // How far below the object's origin its lowest solid collider reaches (upright shapes).
    float footDepth() const { return footDepth_; }

private:
    void addToWorld();
    void removeFromWorld();
    void rebuildCompound();
    void refreshInfo();
    void applyMassProps();
    void applyActivation();
    void applyMotionState();
    void applyFreeze();
    btVector3 volumeCentre() const;
    float measureFootDepth() const;
    // Places the body from its object transform; `teleport` also drops the move since the last step.
    void setComTransform(const btTransform& object, bool teleport);

    BodyId id_;
    BodyDesc desc_;
    btDiscreteDynamicsWorld& world_;
    std::unique_ptr<btCompoundShape> compound_;
    std::unique_ptr<btDefaultMotionState> motion_;
    std::unique_ptr<btRigidBody> body_;
    std::vector<PhysCollider*> colliders_;
    std::vector<PhysCollider*> children_;  // compound child order
    btVector3 com_{0, 0, 0};           // centre of mass in the object's frame
    ObjectInfo info_;
    bool inWorld_ = false;
    bool keepAwake_ = false;
    float dampingDt_ = -1.0f;          // step length the damping was converted for
    float footDepth_ = 0;              // of the compound as last rebuilt
};

}  // namespace bl
