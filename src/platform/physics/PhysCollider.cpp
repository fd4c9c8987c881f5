/*
 * Turns a collider description into a Bullet shape and, for a trigger or a solid without a body,
 * into a collision object in the world. The constructor only builds the shape; attach() creates
 * the object, fills the record the pair filter reads, places it and adds it. That record is a
 * snapshot taken on attaching, so a changed layer, tag, hearing or trigger flag reaches the filter
 * only after detach() and attach(). A body's solid colliders get no object here, just a shape and
 * a local transform.
 */
#include "platform/physics/PhysCollider.h"

#include <BulletCollision/CollisionDispatch/btGhostObject.h>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <numbers>
#include <utility>

#include "platform/physics/Body.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/GroundShape.h"
#include "platform/physics/LayerMatrix.h"

namespace bl {

namespace {

constexpr float kMinExtent = 1e-3f;

// Drops the sign and keeps sizes off zero: -2 gives 2, and 0 gives 0.001.
float atLeast(float v) { return std::max(std::fabs(v), kMinExtent); }

}  // namespace

PhysCollider::PhysCollider(ColliderId id, ColliderDesc desc, Body* body, const Pose& staticPose,
                   btDiscreteDynamicsWorld& world)
    : id_(id),
      desc_(std::move(desc)),
      body_(body),
      staticPose_{staticPose.position, staticPose.rotation.normalized()},
      world_(world) {
    storage_ = build(desc_.shape, shapeOffset_);
}

PhysCollider::~PhysCollider() { detach(); }

// The offset applies first, in the shape's own axes, so it turns with the collider's rotation
// before the centre is added.
btTransform PhysCollider::localTransform() const {
    btTransform placement(toBt(desc_.rotation), toBt(desc_.center));
    return placement * btTransform(btQuaternion::getIdentity(), shapeOffset_);
}

float PhysCollider::volume() const {
    constexpr float pi = std::numbers::pi_v<float>;
    const ShapeDesc& s = desc_.shape;
    float r = atLeast(s.radius);
    switch (s.kind) {
        case ShapeKind::Sphere: return 4.0f / 3.0f * pi * r * r * r;
        case ShapeKind::Box: return atLeast(s.size.x) * atLeast(s.size.y) * atLeast(s.size.z);
        case ShapeKind::Capsule:
            // Cylinder plus one sphere for both caps: radius 0.5 and height 2 give 0.785 + 0.524 =
            // 1.309.
            return pi * r * r * std::max(0.0f, s.height - 2 * r) + 4.0f / 3.0f * pi * r * r * r;
        // Zero weight keeps a heightfield from pulling on the centre of mass.
        case ShapeKind::Heightfield: return 0.0f;
    }
    return 0.0f;
}

ContactSide PhysCollider::side() const {
    return {id_, desc_.owner, desc_.bodyOwner, desc_.tag, desc_.layer, desc_.isTrigger};
}

void PhysCollider::attach() {
    // A second call does nothing, so an existing object must be detached before it can change
    // kind.
    if (object_ || !needsOwnObject()) return;
    int group = btBroadphaseProxy::DefaultFilter;
    if (desc_.isTrigger) {
        auto ghost = std::make_unique<btPairCachingGhostObject>();
        ghost_ = ghost.get();
        object_ = std::move(ghost);
        // Overlaps are still detected, but the solver pushes nothing apart.
        object_->setCollisionFlags(object_->getCollisionFlags() |
                                   btCollisionObject::CF_NO_CONTACT_RESPONSE);
        // Bullet skips pairs in which neither object is active; a trigger that dozed off would
        // miss sleeping bodies.
        object_->setActivationState(DISABLE_DEACTIVATION);
        // Rays leave this group out, so they never stop at a trigger.
        group = btBroadphaseProxy::SensorTrigger;
    } else {
        object_ = std::make_unique<btCollisionObject>();
    }
    object_->setCollisionShape(storage_.shape.get());
    refreshInfo();
    // The record and the transform must be set before the object is added, since adding it
    // computes its bounds and may run the pair filter at once.
    object_->setUserPointer(&info_);
    place(ownerTransform());
    world_.addCollisionObject(object_.get(), group, btBroadphaseProxy::AllFilter);
}

void PhysCollider::detach() {
    if (!object_) return;
    // The world holds a raw pointer, so the object leaves it before being destroyed.
    world_.removeCollisionObject(object_.get());
    ghost_ = nullptr;
    object_.reset();
}

void PhysCollider::place(const btTransform& owner) {
    if (object_) object_->setWorldTransform(owner * localTransform());
}

PhysCollider::ShapeStorage PhysCollider::replaceShape(const ShapeDesc& shape) {
    desc_.shape = shape;
    // The old storage goes back to the caller because a body's compound may still point at that
    // shape; it must outlive the compound's rebuild.
    ShapeStorage old = std::exchange(storage_, build(desc_.shape, shapeOffset_));
    if (object_) object_->setCollisionShape(storage_.shape.get());
    return old;
}

void PhysCollider::setPlacement(Vec3 center, Quat rotation) {
    desc_.center = center;
    desc_.rotation = rotation;
}

void PhysCollider::setStaticPose(const Pose& pose) {
    staticPose_ = {pose.position, pose.rotation.normalized()};
    // With a body the pose is only stored, as the body's transform decides the placement.
    if (!body_) place(ownerTransform());
}

void PhysCollider::refreshInfo() {
    info_.body = body_;
    info_.collider = this;
    info_.bodyOwner = desc_.bodyOwner;
    // A layer outside 0..31 yields no bits, so the object interacts with nothing.
    info_.layers = LayerMatrix::bit(desc_.layer);
    info_.mobility = body_ ? body_->mobility() : Mobility::Static;
    info_.trigger = desc_.isTrigger;
    info_.tags = tagBit_;
    info_.hears = hears_;
    info_.ground = !body_ && desc_.shape.kind == ShapeKind::Heightfield;
}

btTransform PhysCollider::ownerTransform() const {
    return body_ ? body_->objectTransform() : toBt(staticPose_);
}

PhysCollider::ShapeStorage PhysCollider::build(const ShapeDesc& s, btVector3& offset) {
    // Cleared first so that a shape replacing a heightfield does not inherit its offset.
    offset.setZero();
    ShapeStorage out;
    switch (s.kind) {
        case ShapeKind::Sphere:
            out.shape = std::make_unique<btSphereShape>(atLeast(s.radius));
            break;
        case ShapeKind::Box:
            // Bullet takes half extents: a box of size 2 is passed as 1.
            out.shape = std::make_unique<btBoxShape>(
                btVector3(atLeast(s.size.x), atLeast(s.size.y), atLeast(s.size.z)) * 0.5f);
            break;
        case ShapeKind::Capsule: {
            // Bullet's height is the straight part between the caps.
            float r = atLeast(s.radius);
            // Height 1.8 with radius 0.3 leaves 1.2 straight; a height below twice the radius
            // leaves 0, which is a sphere.
            out.shape = std::make_unique<btCapsuleShape>(r, std::max(0.0f, s.height - 2 * r));
            break;
        }
        case ShapeKind::Heightfield:
            out = buildHeightfield(s, offset);
            break;
    }
    return out;
}

PhysCollider::ShapeStorage PhysCollider::buildHeightfield(const ShapeDesc& s, btVector3& offset) {
    ShapeStorage out;
    int columns = s.columns, rows = s.rows;
    bool valid = columns >= 2 && rows >= 2 &&
                 s.heights.size() == static_cast<size_t>(columns) * static_cast<size_t>(rows);
    assert(valid && "a heightfield needs columns * rows >= 4 heights");
    if (valid) {
        // Bullet reads the samples through a pointer, so they are copied to the heap, where their
        // address survives moves of the storage.
        out.heights = std::make_unique<std::vector<float>>(s.heights);
    } else {
        // Without asserts, bad input becomes a flat grid of one cell at height 0.
        columns = rows = 2;
        out.heights = std::make_unique<std::vector<float>>(4, 0.0f);
    }
    auto [lo, hi] = std::minmax_element(out.heights->begin(), out.heights->end());
    float minH = *lo, maxH = *hi;
    auto shape = std::make_unique<GroundShape>(columns, rows, out.heights->data(), minH,
                                                             maxH, 1, false);
    float cell = atLeast(s.cellSize);
    // Only the horizontal axes are scaled; heights are used as given.
    shape->setLocalScaling(btVector3(cell, 1, cell));
    // Bullet puts the middle of the grid and of the height range at the shape's origin; shift it
    // back so sample (0, 0) at height h sits at (0, h, 0).
    offset = btVector3((columns - 1) * cell * 0.5f, (minH + maxH) * 0.5f, (rows - 1) * cell * 0.5f);
    out.shape = std::move(shape);
    return out;
}

}  // namespace bl
