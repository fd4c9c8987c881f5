#pragma once

#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "platform/physics/ColliderDesc.h"
#include "platform/physics/ContactSide.h"
#include "platform/physics/ObjectInfo.h"
#include "platform/physics/PhysicsId.h"
#include "platform/physics/Pose.h"

class btPairCachingGhostObject;

namespace bl {

class Body;

// One collider inside the physics world, behind a Collider component. A solid collider of a
// body is a child of the body's
// compound shape; every other collider (all triggers, solids without a body) has a Bullet object
// of its own, created on attach().
class PhysCollider {
public:
    // A Bullet shape and the height samples it reads; kept alive until nothing refers to it.
    struct ShapeStorage {
        std::unique_ptr<btCollisionShape> shape;
        std::unique_ptr<std::vector<float>> heights;
    };

    PhysCollider(ColliderId id, ColliderDesc desc, Body* body, const Pose& staticPose,
             btDiscreteDynamicsWorld& world);
    ~PhysCollider();
    PhysCollider(const PhysCollider&) = delete;
    PhysCollider& operator=(const PhysCollider&) = delete;

    ColliderId id() const { return id_; }
    const ColliderDesc& desc() const { return desc_; }
    Body* body() const { return body_; }
    const Pose& staticPose() const { return staticPose_; }
    bool enabled() const { return desc_.enabled; }
    bool isTrigger() const { return desc_.isTrigger; }
    btCollisionShape* shape() const { return storage_.shape.get(); }
    // Where the shape sits in its owner's frame.
    btTransform localTransform() const;
    // Volume of the shape, to weigh the body's automatic centre of mass.
    float volume() const;
    ContactSide side() const;

    // Whether the collider needs a Bullet object of its own in its current state.
    bool needsOwnObject() const { return desc_.enabled && (desc_.isTrigger || body_ == nullptr); }
    btCollisionObject* object() const { return object_.get(); }
    btPairCachingGhostObject* ghost() const { return ghost_; }
    // Creates the own object for the current state and adds it to the world; detach() undoes it.
    void attach();
    void detach();
    // Moves the own object to follow its owner.
    void place(const btTransform& ownerTransform);

    // These edit the description only; the world re-attaches and rebuilds what depends on them.
    ShapeStorage replaceShape(const ShapeDesc& shape);
    void setPlacement(Vec3 center, Quat rotation);
    void setEnabled(bool on) { desc_.enabled = on; }
    void setTrigger(bool on) { desc_.isTrigger = on; }
    void setLayer(int layer) { desc_.layer = layer; }
    void setTag(std::string tag) { desc_.tag = std::move(tag); }
    void setHearing(bool any, std::vector<std::string> tags) {
        desc_.hearsAnyTag = any;
        desc_.heardTags = std::move(tags);
    }
    // Its tag and what it hears as bits of the world's TagBits, set by the world.
    void setTagMasks(uint64_t tag, uint64_t hears) {
        tagBit_ = tag;
        hears_ = hears;
    }
    uint64_t tagBit() const { return tagBit_; }
    uint64_t hears() const { return hears_; }
    void setStaticPose(const Pose& pose);

private:
    static ShapeStorage build(const ShapeDesc& shape, btVector3& offset);
    static ShapeStorage buildHeightfield(const ShapeDesc& shape, btVector3& offset);
    void refreshInfo();
    btTransform ownerTransform() const;

    ColliderId id_;
    ColliderDesc desc_;
    Body* body_;
    Pose staticPose_;
    btDiscreteDynamicsWorld& world_;
    ShapeStorage storage_;
    btVector3 shapeOffset_{0, 0, 0};  // heightfields: Bullet centres them on their bounds
    std::unique_ptr<btCollisionObject> object_;
    btPairCachingGhostObject* ghost_ = nullptr;  // object_, when it is a trigger's
    ObjectInfo info_;
    uint64_t tagBit_ = ~0ull;
    uint64_t hears_ = ~0ull;
};

}  // namespace bl
