/*
 * Keeps a Bullet rigid body in step with a description and a list of attached colliders. Bullet
 * places a body by its centre of mass while callers use the object's pose, so transforms pass
 * through com_ on the way in and out. Enabled solid colliders become children of one compound
 * shape; triggers stay outside it and are placed separately. Setters store the new value in desc_
 * and then reapply the Bullet state that depends on it, going through rebuild() when shapes,
 * centre of mass or pair filtering change. Drag alone waits for prepareStep(), which has to run
 * before the simulation step.
 */
#include "platform/physics/Body.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/BulletMath.h"
#include "platform/physics/PhysCollider.h"
#include "platform/physics/LayerMatrix.h"

namespace bl {

namespace {

// Bullet takes a mass of 0 to mean immovable, so a dynamic body gets at least this much.
constexpr float kMinMass = 1e-4f;

btTransform translation(const btVector3& v) { return btTransform(btQuaternion::getIdentity(), v); }

// Bullet scales velocity by (1 - damping)^dt; the engine's drag scales it by 1 / (1 + drag dt).
float bulletDamping(float drag, float dt) {
    if (drag <= 0.0f || dt <= 0.0f) return 0.0f;
    // Solves (1 - damping)^dt = perStep for damping. With drag 1 and dt 0.02, perStep is 1/1.02 =
    // 0.980 and its 50th power 0.372, so damping is 0.628; Bullet's 0.372^0.02 gives 0.980 again.
    float perStep = 1.0f / (1.0f + drag * dt);
    return std::clamp(1.0f - std::pow(perStep, 1.0f / dt), 0.0f, 1.0f);
}

}  // namespace

// Starts with an empty compound, as colliders are attached later. Mass and collision flags are set
// before the body joins the world, because Bullet sorts bodies by them when they are added.
Body::Body(BodyId id, const BodyDesc& desc, btDiscreteDynamicsWorld& world)
    : id_(id), desc_(desc), world_(world) {
    compound_ = std::make_unique<btCompoundShape>();
    motion_ = std::make_unique<btDefaultMotionState>(toBt(desc_.pose));
    btRigidBody::btRigidBodyConstructionInfo info(std::max(desc_.mass, kMinMass), motion_.get(),
                                                  compound_.get());
    body_ = std::make_unique<btRigidBody>(info);
    // Bullet keeps this bare pointer into the Body, so the Body must stay at its address while the
    // rigid body exists.
    body_->setUserPointer(&info_);
    refreshInfo();
    applyMassProps();
    applyFreeze();
    setComTransform(toBt(desc_.pose), true);
    addToWorld();
}

Body::~Body() { removeFromWorld(); }

void Body::addCollider(PhysCollider* collider) { colliders_.push_back(collider); }

// Only the list changes: the compound and children_ still hold the collider until rebuild() runs.
// The same goes for one just added, which has no shape in the world before that.
void Body::removeCollider(PhysCollider* collider) {
    std::erase(colliders_, collider);
}

// The index is that of the compound's child shape. rebuildCompound() fills both lists in the same
// order, which keeps them matched; an index out of range gives null.
PhysCollider* Body::child(int index) const {
    return index >= 0 && index < static_cast<int>(children_.size()) ? children_[index] : nullptr;
}

bool Body::inCompound(const PhysCollider* collider) const {
    return std::find(children_.begin(), children_.end(), collider) != children_.end();
}

// Applies changed colliders or settings while the object stays where it is. With `refilter` the
// body leaves the world and joins again, so its broadphase pairs are formed anew; without it the
// pairs stay and only their cached contact data is dropped.
void Body::rebuild(bool refilter) {
    // Read before rebuildCompound() changes com_. If the centre moves from y 0 to y 1, the Bullet
    // body shifts up by 1 and the object keeps its pose.
    btTransform object = objectTransform();
    if (refilter) removeFromWorld();
    rebuildCompound();
    refreshInfo();
    applyMassProps();
    setComTransform(object, true);
    if (refilter) {
        addToWorld();
    } else {
        // Cached pair algorithms still describe the old shapes.
        btBroadphaseProxy* proxy = body_->getBroadphaseHandle();
        if (proxy) {
            world_.getBroadphase()->getOverlappingPairCache()->cleanProxyFromPairs(
                proxy, world_.getDispatcher());
        }
        // The shapes may have changed size, so the broadphase box is refreshed now.
        world_.updateSingleAabb(body_.get());
    }
    syncTriggers();
    wake();
}

void Body::rebuildCompound() {
    while (compound_->getNumChildShapes() > 0)
        compound_->removeChildShapeByIndex(compound_->getNumChildShapes() - 1);
    children_.clear();
    com_ = desc_.centerOfMass ? toBt(*desc_.centerOfMass) : volumeCentre();
    // Bullet turns a body about its own origin, so children are stored relative to the centre of
    // mass.
    btTransform shift = translation(-com_);
    for (PhysCollider* c : colliders_) {
        if (!c->enabled() || c->isTrigger()) continue;
        compound_->addChildShape(shift * c->localTransform(), c->shape());
        children_.push_back(c);
    }
    compound_->recalculateLocalAabb();
    footDepth_ = measureFootDepth();
}

// Mean of the solid colliders' origins weighted by volume, as if all had the same density: volume
// 1 at x = 0 and volume 3 at x = 4 give x = 3. Without any volume it is the object's origin.
btVector3 Body::volumeCentre() const {
    btVector3 sum(0, 0, 0);
    float total = 0.0f;
    for (const PhysCollider* c : colliders_) {
        if (!c->enabled() || c->isTrigger()) continue;
        float v = c->volume();
        sum += c->localTransform().getOrigin() * v;
        total += v;
    }
    return total > 0.0f ? sum / total : btVector3(0, 0, 0);
}

// Reads children_, so it must follow rebuildCompound(). Layers, tags and hears are unions over the
// children: a set bit says that at least one child has it, not which one.
void Body::refreshInfo() {
    info_.body = this;
    info_.collider = nullptr;
    info_.layers = 0;
    info_.tags = 0;
    info_.hears = 0;
    info_.mobility = mobility();
    info_.trigger = false;
    info_.walker = desc_.walksOnTerrain;
    // The group is known at object level only when every solid collider shares it.
    void* group = children_.empty() ? nullptr : children_.front()->desc().bodyOwner;
    for (const PhysCollider* c : children_) {
        info_.layers |= LayerMatrix::bit(c->desc().layer);
        info_.tags |= c->tagBit();
        info_.hears |= c->hears();
        if (c->desc().bodyOwner != group) group = nullptr;
    }
    info_.bodyOwner = group;
}

// Needs the finished compound, since Bullet works out a compound's inertia from its local bounds.
// Activation and gravity come along because both depend on isKinematic.
void Body::applyMassProps() {
    int flags = body_->getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT;
    applyMotionState();
    if (desc_.isKinematic) {
        body_->setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
        body_->setMassProps(0, btVector3(0, 0, 0));
    } else {
        body_->setCollisionFlags(flags & ~btCollisionObject::CF_KINEMATIC_OBJECT);
        float mass = std::max(desc_.mass, kMinMass);
        btVector3 inertia(mass, mass, mass);
        inertia *= 1.0f / 6.0f;  // a unit cube, for a body with no solid collider yet
        if (compound_->getNumChildShapes() > 0) compound_->calculateLocalInertia(mass, inertia);
        body_->setMassProps(mass, inertia);
    }
    body_->updateInertiaTensor();
    applyActivation();
    applyGravity();
}

// Bullet reads a kinematic body's pose from its motion state, and a car's chassis pose for its
// wheels; other bodies are read from the body itself, so they go without one and the step
// writes none back for them.
void Body::applyMotionState() {
    // Attaching a motion state makes Bullet take the body's pose from it, so a stale one would
    // throw the body back to an old place.
    motion_->setWorldTransform(body_->getWorldTransform());
    body_->setMotionState(desc_.isKinematic || keepAwake_ ? motion_.get() : nullptr);
}

void Body::applyActivation() {
    bool awake = desc_.isKinematic || keepAwake_;
    if (awake) {
        // Bullet's plain setter refuses to leave DISABLE_DEACTIVATION, hence the forced one. For
        // the same reason wake() does not undo this state.
        body_->forceActivationState(DISABLE_DEACTIVATION);
    } else if (body_->getActivationState() == DISABLE_DEACTIVATION) {
        body_->forceActivationState(ACTIVE_TAG);
    }
}

// The axes are the world's, as Bullet applies the angular factor to world-space spin. The factor
// only limits later changes, so spin already present on a frozen axis is removed here.
void Body::applyFreeze() {
    btVector3 factor(desc_.freezeRotationX ? 0 : 1, desc_.freezeRotationY ? 0 : 1,
                     desc_.freezeRotationZ ? 0 : 1);
    body_->setAngularFactor(factor);
    body_->setAngularVelocity(body_->getAngularVelocity() * factor);
    // The gyroscopic term adds spin outside the angular factor.
    int flags = body_->getFlags();
    bool anyFrozen = desc_.freezeRotationX || desc_.freezeRotationY || desc_.freezeRotationZ;
    if (anyFrozen) flags &= ~BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY;
    else flags |= BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY;
    body_->setFlags(flags);
}

// With world gravity disabled by flag, Bullet does not overwrite this body's own value when it is
// added. A later change of the world's gravity therefore reaches the body only when this runs
// again.
void Body::applyGravity() {
    body_->setFlags(body_->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    bool on = desc_.useGravity && !desc_.isKinematic;
    body_->setGravity(on ? world_.getGravity() : btVector3(0, 0, 0));
}

void Body::addToWorld() {
    if (inWorld_) return;
    world_.addRigidBody(body_.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    inWorld_ = true;
    applyGravity();
    wake();
}

// The world holds a plain pointer to the rigid body, so the destructor comes through here before
// body_ is freed. Calling it twice is harmless.
void Body::removeFromWorld() {
    if (!inWorld_) return;
    world_.removeRigidBody(body_.get());
    inWorld_ = false;
}

// Triggers are not in the compound and don't move with it; they take the object's transform, not
// the centre of mass.
void Body::syncTriggers() {
    btTransform object = objectTransform();
    for (PhysCollider* c : colliders_) {
        if (c->isTrigger()) c->place(object);
    }
}

// Inverse of the shift in setComTransform(). The offset is applied in the body's local space, so
// it turns with the body.
btTransform Body::objectTransform() const { return body_->getWorldTransform() * translation(-com_); }

Pose Body::pose() const { return poseFromBt(objectTransform()); }

void Body::setPose(const Pose& pose) {
    setComTransform(toBt(Pose{pose.position, pose.rotation.normalized()}), !desc_.isKinematic);
    syncTriggers();
    if (!desc_.isKinematic) wake();
}

void Body::setComTransform(const btTransform& object, bool teleport) {
    btTransform t = object * translation(com_);
    // Bullet reads a kinematic body back from its motion state, so both copies must agree.
    motion_->setWorldTransform(t);
    body_->setWorldTransform(t);
    // A kinematic body's step velocity comes from its move since the last step, measured from here.
    if (teleport) body_->setInterpolationWorldTransform(t);
}

Vec3 Body::centerOfMass() const { return fromBt(com_); }

Vec3 Body::velocity() const { return fromBt(body_->getLinearVelocity()); }

void Body::setVelocity(Vec3 v) {
    wake();
    body_->setLinearVelocity(toBt(v));
}

Vec3 Body::angularVelocity() const { return fromBt(body_->getAngularVelocity()); }

void Body::setAngularVelocity(Vec3 w) {
    wake();
    // Setting the velocity directly bypasses the angular factor, so frozen axes are zeroed by
    // hand.
    body_->setAngularVelocity(toBt(w) * body_->getAngularFactor());
}

// Changes the velocity at once: 10 N·s on 2 kg adds 5 m/s. Kinematic bodies ignore impulses,
// forces and torques.
void Body::addImpulse(Vec3 impulse) {
    if (desc_.isKinematic) return;
    wake();
    body_->applyCentralImpulse(toBt(impulse));
}

// Forces add up until the simulation step uses them, so a lasting push has to be added again for
// later steps.
void Body::addForce(Vec3 force) {
    if (desc_.isKinematic) return;
    wake();
    body_->applyCentralForce(toBt(force));
}

void Body::addTorque(Vec3 torque) {
    if (desc_.isKinematic) return;
    wake();
    body_->applyTorque(toBt(torque));
}

// A body that is merely due to fall asleep still counts as awake.
bool Body::isSleeping() const { return body_->getActivationState() == ISLAND_SLEEPING; }

void Body::wake() { body_->activate(true); }

void Body::setUseGravity(bool on) {
    desc_.useGravity = on;
    applyGravity();
    wake();
}

void Body::setKinematic(bool on) {
    if (desc_.isKinematic == on) return;
    desc_.isKinematic = on;
    rebuild(true);
}

void Body::setMass(float mass) {
    desc_.mass = mass;
    applyMassProps();
    wake();
}

// An empty value goes back to the volume centre. Shapes shift inside the compound but filtering
// stays the same, so the body need not leave the world.
void Body::setCenterOfMass(std::optional<Vec3> com) {
    desc_.centerOfMass = com;
    rebuild(false);
}

void Body::setDrag(float drag, float angularDrag) {
    desc_.drag = drag;
    desc_.angularDrag = angularDrag;
    // No real step has this length, so the next prepareStep() works out the damping again.
    dampingDt_ = -1.0f;
}

void Body::setFreezeRotation(bool x, bool y, bool z) {
    desc_.freezeRotationX = x;
    desc_.freezeRotationY = y;
    desc_.freezeRotationZ = z;
    applyFreeze();
}

// Also attaches or detaches the motion state, which depends on the same flag.
void Body::setKeepAwake(bool on) {
    keepAwake_ = on;
    applyActivation();
    applyMotionState();
}

void Body::setWalksOnTerrain(bool on) {
    if (desc_.walksOnTerrain == on) return;
    desc_.walksOnTerrain = on;
    rebuild(true);
}

// How far the solid shapes reach below the object's origin, along its own y axis and ignoring any
// rotation of the collider. A capsule of height 2 centred at y 0.25 gives 1 - 0.25 = 0.75.
float Body::measureFootDepth() const {
    float depth = 0;
    bool any = false;
    for (const PhysCollider* c : children_) {
        const ShapeDesc& s = c->desc().shape;
        float half = s.kind == ShapeKind::Box       ? s.size.y / 2
                     : s.kind == ShapeKind::Capsule ? s.height / 2
                                                    : s.radius;
        float d = half - c->desc().center.y;
        // The first value is taken as it is, since it may be negative when the shapes sit wholly
        // above the origin; starting from 0 would hide that.
        depth = any ? std::max(depth, d) : d;
        any = true;
    }
    return depth;
}

// Damping depends on the step length, so it is worked out again only when `dt` or the drag has
// changed.
void Body::prepareStep(float dt) {
    if (dt == dampingDt_) return;
    dampingDt_ = dt;
    body_->setDamping(bulletDamping(desc_.drag, dt), bulletDamping(desc_.angularDrag, dt));
}

}  // namespace bl
