/*
 * Keeps a physics world in step with the components that describe bodies, colliders and wheels. A
 * step runs in a fixed order: sync copies component state into the world, the world simulates,
 * writeBack copies the poses of simulated bodies to their transforms, and dispatch hands contact
 * events to the components. Components hold their world id and the values last pushed, so a sync
 * knows what to send. Bodies are synced before colliders and wheels, which need the body's id to
 * attach to it. Rays use syncMoved, which falls back to a full sync after a change of structure or
 * lists.
 */
#include "platform/physics/PhysicsSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"

namespace bl {

namespace {

float maxAbs(float a, float b) { return std::max(std::fabs(a), std::fabs(b)); }

// The shape as the world must see it: the component's shape grown by the object's scale.
ShapeDesc scaledShape(const Collider& c) {
    ShapeDesc s = c.shape();
    Vec3 k = c.transform().lossyScale();
    switch (s.kind) {
        // A mirrored object has negative scale, so sizes use absolute values. A sphere cannot be
        // stretched and takes the largest axis: radius 0.5 under scale (1, -3, 2) becomes 1.5.
        case ShapeKind::Sphere: s.radius *= std::max(std::fabs(k.x), maxAbs(k.y, k.z)); break;
        case ShapeKind::Box: s.size = {s.size.x * std::fabs(k.x), s.size.y * std::fabs(k.y), s.size.z * std::fabs(k.z)}; break;
        case ShapeKind::Capsule:
            s.radius *= maxAbs(k.x, k.z);
            // The height is kept at two radii or more. Radius 0.5 and height 2 under scale (3, 1,
            // 1) give radius 1.5, so the height is raised from 2 to 3.
            s.height = std::max(s.height * std::fabs(k.y), 2 * s.radius);
            break;
        // Heightfields ignore the object's scale: cell size and heights stay as the component
        // gives them.
        case ShapeKind::Heightfield: break;
    }
    return s;
}

// Where a collider's shape sits in the frame of the body it belongs to.
struct Placement {
    // Already scaled, and measured along the body's axes from the body's position.
    Vec3 center;
    Quat rotation;
};

// The body's frame is its position and rotation only, so the collider's whole world scale goes
// into the offset. With an unrotated body at (10, 0, 0), a child at (12, 0, 0) of scale 2, center
// (1, 0, 0) and no shape origin, the result is 2 + 2 * 1, so (4, 0, 0).
Placement placeInBody(const Collider& c, const Rigidbody& rb) {
    const Transform& bt = rb.transform();
    const Transform& ct = c.transform();
    Quat inv = bt.rotation().inverse();
    Quat rel = (inv * ct.rotation()).normalized();
    Vec3 offset = scale(ct.lossyScale(), c.center + c.shapeOrigin());
    return {inv * (ct.position() - bt.position()) + rel * offset, rel};
}

// Who hears the collider's trigger reports: the components of its object and of its body's.
struct Hearing {
    // When set, every tag is heard and the list is left empty.
    bool any = false;
    std::vector<std::string> tags;
};

// Null when the body sits on the collider's own object, so that callers do not count one object
// twice.
const GameObject* bodyObjectOf(const Collider& c, const Rigidbody* rb) {
    return rb && &rb->gameObject() != &c.gameObject() ? &rb->gameObject() : nullptr;
}

Hearing hearingOf(const Collider& c, const Rigidbody* rb) {
    Hearing h;
    const GameObject* own = &c.gameObject();
    for (const GameObject* o : {own, bodyObjectOf(c, rb)}) {
        if (!o) continue;
        // One listener for any tag makes a list pointless, so the tags gathered so far are
        // dropped.
        if (o->hearsAnyTriggerTag()) return {true, {}};
        for (const std::string& t : o->heardTriggerTags())
            if (std::find(h.tags.begin(), h.tags.end(), t) == h.tags.end()) h.tags.push_back(t);
    }
    return h;
}

// Packs both objects' revisions into one number, the collider's object in the high half and the
// body's in the low half, so that a single comparison notices a change in either. Revisions 3 and
// 5 give 0x0000000300000005; without a separate body object the low half is 0.
uint64_t hearingRevisionOf(const Collider& c, const Rigidbody* rb) {
    const GameObject* b = bodyObjectOf(c, rb);
    return (uint64_t{c.gameObject().hearingRevision()} << 32) | (b ? b->hearingRevision() : 0u);
}

// Compares squared lengths, so positions count as equal when less than about 0.00001 apart. This
// absorbs the rounding of recomputed transforms.
bool near(Vec3 a, Vec3 b) { return (a - b).sqrLength() < 1e-10f; }
// A quaternion and its negation are the same rotation, hence the absolute value of the dot
// product. For unit quaternions it is the cosine of half the angle between them, so the limit is
// roughly a thousandth of a radian.
bool near(Quat a, Quat b) { return std::fabs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w) > 1 - 1e-7f; }

}  // namespace

PhysicsSystem::PhysicsSystem(Engine& engine) : engine_(engine) {}

PhysicsSystem::~PhysicsSystem() = default;

// Only lists the body; syncBody creates its counterpart in the world at the next sync. A second
// call does nothing. The growing syncOrder_ lets syncMoved restore the order of this list after
// gathering bodies from elsewhere.
void PhysicsSystem::add(Rigidbody& body) {
    if (body.listed_) return;
    body.listed_ = true;
    body.syncOrder_ = nextSyncOrder_++;
    body.transform().watchMoves();
    watchers_[&body.transform()].bodies.emplace_back(&body);
    bodies_.emplace_back(&body);
    unsynced_ = true;
}

void PhysicsSystem::remove(Rigidbody& body) {
    if (body.body_) {
        world_.removeBody(body.body_);
        // The world drops a body's wheels and colliders together with it, so the ids their
        // components hold must be cleared here. With a null id, the next sync binds them anew: a
        // collider to another body or as a static one, a wheel only if it finds another body.
        for (auto& w : wheels_)
            if (w && w->boundTo_ == &body) {
                w->id_ = {};
                w->boundTo_ = nullptr;
            }
        for (auto& c : colliders_)
            if (c && c->boundTo_ == &body) {
                if (c->id_) byId_.erase(c->id_.value);
                c->id_ = {};
                c->boundTo_ = nullptr;
            }
    }
    body.body_ = {};
    body.listed_ = false;
    // The colliders just freed need a new place before the next ray, so even syncMoved must do a
    // full sync.
    unsynced_ = true;
    unwatch(body.transform(), &Watchers::bodies, &body);
    std::erase_if(bodies_, [&](const Ref<Rigidbody>& r) { return !r || r.get() == &body; });
}

void PhysicsSystem::add(Collider& collider) {
    if (collider.listed_) return;
    // Back after a removal not yet dropped: it goes to the end, as a newcomer does.
    if (collider.inList_)
        std::erase_if(colliders_, [&](const Ref<Collider>& r) { return r.get() == &collider; });
    collider.listed_ = collider.inList_ = true;
    collider.syncOrder_ = nextSyncOrder_++;
    collider.transform().watchMoves();
    watchers_[&collider.transform()].colliders.emplace_back(&collider);
    colliders_.emplace_back(&collider);
    unsynced_ = true;
}

// The entry in colliders_ stays behind, with listed_ false and inList_ still true, until the next
// full sync sweeps it out. There is no need to set unsynced_, as unbindCollider takes the collider
// out of the world at once.
void PhysicsSystem::remove(Collider& collider) {
    unbindCollider(collider);
    collider.listed_ = false;
    unwatch(collider.transform(), &Watchers::colliders, &collider);
}

// The member pointer picks which of the two lists to clean. The map is keyed by the transform's
// address, so an entry must go once both lists are empty, or it could be found under a later
// transform at the same address.
template <class T>
void PhysicsSystem::unwatch(const Transform& t, std::vector<Ref<T>> Watchers::*list, const T* item) {
    auto it = watchers_.find(&t);
    if (it == watchers_.end()) return;
    std::erase_if(it->second.*list, [&](const Ref<T>& r) { return !r || r.get() == item; });
    if (it->second.bodies.empty() && it->second.colliders.empty()) watchers_.erase(it);
}

void PhysicsSystem::add(WheelCollider& wheel) {
    // Wheels have no listed_ flag, so the list itself is searched to keep a wheel from being
    // entered twice.
    if (std::find(wheels_.begin(), wheels_.end(), &wheel) == wheels_.end()) wheels_.emplace_back(&wheel);
    unsynced_ = true;
}

void PhysicsSystem::remove(WheelCollider& wheel) {
    if (wheel.id_) world_.removeWheel(wheel.id_);
    wheel.id_ = {};
    wheel.boundTo_ = nullptr;
    std::erase_if(wheels_, [&](const Ref<WheelCollider>& r) { return !r || r.get() == &wheel; });
}

// Position, radius, suspension, spring, damper and grip are read only when the wheel is built.
// Later changes to them reach the world after a rebind, when the id was cleared or the parent body
// changed. Motor, brake and steering are compared on each sync.
void PhysicsSystem::syncWheel(WheelCollider& w) {
    Rigidbody* rb = w.getComponentInParent<Rigidbody>();
    if (!rb || !rb->body_) return;
    if (!w.id_ || w.boundTo_ != rb) {
        if (w.id_) world_.removeWheel(w.id_);
        const Transform& bt = rb->transform();
        WheelDesc d;
        // In the chassis frame, without scale: an unrotated chassis at (0, 1, 0) and a wheel at
        // (1, 0.5, 2) give (1, -0.5, 2).
        d.position = bt.rotation().inverse() * (w.transform().position() - bt.position());
        d.radius = w.radius;
        d.suspensionRestLength = w.suspensionDistance;
        d.stiffness = w.spring;
        d.damper = w.damper;
        d.grip = w.grip;
        d.owner = &w;
        w.id_ = world_.addWheel(rb->body_, d);
        w.boundTo_ = rb;
        // With the pushed values at 0, the lines below send any other setting to the new wheel. A
        // setting of 0 is not sent, which relies on a new wheel starting at 0.
        w.pushedMotor_ = w.pushedBrake_ = w.pushedSteer_ = 0;
    }
    // The assignment inside the call records the value as pushed while passing it on.
    if (w.motorTorque != w.pushedMotor_) world_.setWheelMotorTorque(w.id_, w.pushedMotor_ = w.motorTorque);
    if (w.brakeTorque != w.pushedBrake_) world_.setWheelBrakeTorque(w.id_, w.pushedBrake_ = w.brakeTorque);
    if (w.steerAngle != w.pushedSteer_) world_.setWheelSteer(w.id_, w.pushedSteer_ = w.steerAngle);
}

BodyId PhysicsSystem::bodyOf(const Rigidbody& body) const { return body.body_; }

// Creates the body at first, later sends only the fields that differ from the last push. The pose,
// pending velocities and pending forces follow in both cases, so values set before the body
// existed are not lost.
void PhysicsSystem::syncBody(Rigidbody& rb) {
    Transform& t = rb.transform();
    Rigidbody::Pushed now{rb.mass, rb.drag, rb.angularDrag, rb.useGravity, rb.isKinematic,
                          rb.freezeRotationX, rb.freezeRotationY, rb.freezeRotationZ, rb.autoCenterOfMass,
                          rb.walksOnTerrain, rb.centerOfMass};
    if (!rb.body_) {
        BodyDesc d;
        d.pose = {t.position(), t.rotation()};
        d.mass = rb.mass;
        d.isKinematic = rb.isKinematic;
        if (!rb.autoCenterOfMass) d.centerOfMass = rb.centerOfMass;
        d.useGravity = rb.useGravity;
        d.drag = rb.drag;
        d.angularDrag = rb.angularDrag;
        d.freezeRotationX = rb.freezeRotationX;
        d.freezeRotationY = rb.freezeRotationY;
        d.freezeRotationZ = rb.freezeRotationZ;
        d.walksOnTerrain = rb.walksOnTerrain;
        d.owner = &rb;
        rb.body_ = world_.addBody(d);
        rb.pushed_ = now;
        // Recorded so that the teleport check further down sees no move for a body created this
        // moment.
        rb.writtenPosition_ = d.pose.position;
        rb.writtenRotation_ = d.pose.rotation;
    } else if (!(now == rb.pushed_)) {
        const auto& p = rb.pushed_;
        if (p.mass != now.mass) world_.setMass(rb.body_, now.mass);
        if (p.useGravity != now.useGravity) world_.setUseGravity(rb.body_, now.useGravity);
        if (p.isKinematic != now.isKinematic) world_.setKinematic(rb.body_, now.isKinematic);
        if (p.drag != now.drag || p.angularDrag != now.angularDrag) world_.setDrag(rb.body_, now.drag, now.angularDrag);
        if (p.fx != now.fx || p.fy != now.fy || p.fz != now.fz) world_.setFreezeRotation(rb.body_, now.fx, now.fy, now.fz);
        if (p.walks != now.walks) world_.setWalksOnTerrain(rb.body_, now.walks);
        // The two fields go together: an empty value hands the center back to automatic
        // calculation.
        if (p.autoCom != now.autoCom || !(p.com == now.com))
            world_.setCenterOfMass(rb.body_, now.autoCom ? std::nullopt : std::optional<Vec3>(now.com));
        rb.pushed_ = now;
    }
    // Game code moved the object since the last write-back: teleport the body there.
    Vec3 pos = t.position();
    Quat rot = t.rotation();
    if (!near(pos, rb.writtenPosition_) || !near(rot, rb.writtenRotation_)) {
        world_.setBodyPose(rb.body_, {pos, rot});
        rb.writtenPosition_ = pos;
        rb.writtenRotation_ = rot;
    }
    // Velocities replace what the body has, while impulses add to it. Sent after an impulse, a
    // velocity would wipe it out.
    if (rb.hasPendingVelocity_) world_.setVelocity(rb.body_, rb.pendingVelocity_);
    if (rb.hasPendingAngular_) world_.setAngularVelocity(rb.body_, rb.pendingAngular_);
    rb.hasPendingVelocity_ = rb.hasPendingAngular_ = false;
    if (rb.pendingImpulse_.sqrLength() > 0) world_.addImpulse(rb.body_, rb.pendingImpulse_);
    if (rb.pendingForce_.sqrLength() > 0) world_.addForce(rb.body_, rb.pendingForce_);
    if (rb.pendingTorque_.sqrLength() > 0) world_.addTorque(rb.body_, rb.pendingTorque_);
    // Cleared so that each is applied once: a force sent early by a ray's syncMoved is not sent
    // again by the step's sync.
    rb.pendingImpulse_ = rb.pendingForce_ = rb.pendingTorque_ = {};
}

void PhysicsSystem::unbindCollider(Collider& c) {
    if (c.id_) {
        world_.removeCollider(c.id_);
        // From here on, contact events recorded under the old id find nothing, so dispatch skips
        // them.
        byId_.erase(c.id_.value);
    }
    c.id_ = {};
    c.boundTo_ = nullptr;
    c.boundStatic_ = false;
}

// Makes a new world collider under a new id, then records everything it pushed, so that the next
// syncCollider finds no difference.
void PhysicsSystem::bindCollider(Collider& c) {
    unbindCollider(c);
    Rigidbody* rb = c.attachedRigidbody();
    ColliderDesc d;
    d.shape = scaledShape(c);
    d.isTrigger = c.isTrigger;
    d.layer = c.gameObject().layer();
    d.tag = c.gameObject().tag();
    Hearing hearing = hearingOf(c, rb);
    d.hearsAnyTag = hearing.any;
    d.heardTags = std::move(hearing.tags);
    d.owner = &c;
    // A rigidbody without a world body counts as none, and the collider stays static until that
    // body exists. The test must match wantStatic in syncCollider, or the collider would be
    // rebound on every sync.
    if (rb && rb->body_) {
        Placement at = placeInBody(c, *rb);
        d.center = at.center;
        d.rotation = at.rotation;
        d.bodyOwner = rb;
        c.id_ = world_.addCollider(d, rb->body_);
        c.boundTo_ = rb;
        c.boundStatic_ = false;
    } else {
        const Transform& ct = c.transform();
        d.center = scale(ct.lossyScale(), c.center + c.shapeOrigin());
        d.bodyOwner = &c;
        Pose pose{ct.position(), ct.rotation()};
        c.id_ = world_.addStaticCollider(d, pose);
        c.boundStatic_ = true;
        c.pushedStaticPosition_ = pose.position;
        c.pushedStaticRotation_ = pose.rotation;
    }
    c.pushedShape_ = d.shape;
    c.pushedRevision_ = c.shapeRevision();
    c.pushedCenter_ = d.center;
    c.pushedRotation_ = d.rotation;
    c.pushedTrigger_ = d.isTrigger;
    c.pushedLayer_ = d.layer;
    c.pushedHearing_ = hearingRevisionOf(c, rb);
    byId_[c.id_.value] = Ref<Collider>(&c);
}

void PhysicsSystem::syncCollider(Collider& c) {
    Rigidbody* rb = c.attachedRigidbody();
    bool wantStatic = !rb || !rb->body_;
    // Rebinds when there is no id yet, when the world no longer has the collider, when it changed
    // between static and attached, or when it belongs to another body. Past this point a collider
    // that is not static has a non-null rb with a world body, which the code below relies on.
    if (!c.id_ || !world_.hasCollider(c.id_) || c.boundStatic_ != wantStatic || (!wantStatic && c.boundTo_ != rb)) {
        bindCollider(c);
        return;
    }
    uint64_t revision = c.shapeRevision();
    // Revision 0 is never taken as unchanged: the shape is then built and compared on every sync.
    // Other values let an unchanged shape skip both.
    if (revision == 0 || revision != c.pushedRevision_) {
        ShapeDesc shape = scaledShape(c);
        if (!(shape == c.pushedShape_)) {
            world_.setColliderShape(c.id_, shape);
            c.pushedShape_ = std::move(shape);
        }
        c.pushedRevision_ = revision;
    }
    if (c.isTrigger != c.pushedTrigger_) {
        world_.setColliderTrigger(c.id_, c.isTrigger);
        c.pushedTrigger_ = c.isTrigger;
    }
    if (c.gameObject().layer() != c.pushedLayer_) {
        world_.setColliderLayer(c.id_, c.gameObject().layer());
        c.pushedLayer_ = c.gameObject().layer();
    }
    // A new tag is noticed only through this revision, so the tag is sent along with the hearing.
    if (uint64_t hearing = hearingRevisionOf(c, rb); hearing != c.pushedHearing_) {
        world_.setColliderTag(c.id_, c.gameObject().tag());
        Hearing h = hearingOf(c, rb);
        world_.setColliderHearing(c.id_, h.any, h.tags);
        c.pushedHearing_ = hearing;
    }
    const Transform& ct = c.transform();
    Vec3 offset = scale(ct.lossyScale(), c.center + c.shapeOrigin());
    if (wantStatic) {
        // Offset and pose are compared apart, so a plain move needs just setStaticPose and the
        // collider is not filed anew.
        if (!near(offset, c.pushedCenter_)) {
            world_.setColliderCenter(c.id_, offset);
            c.pushedCenter_ = offset;
        }
        Vec3 pos = ct.position();
        Quat rot = ct.rotation();
        if (!near(pos, c.pushedStaticPosition_) || !near(rot, c.pushedStaticRotation_)) {
            world_.setStaticPose(c.id_, {pos, rot});
            c.pushedStaticPosition_ = pos;
            c.pushedStaticRotation_ = rot;
        }
    } else if (&ct.gameObject() != &rb->gameObject()) {
        // A collider on a child follows the child's pose inside the body.
        Placement at = placeInBody(c, *rb);
        if (!near(at.center, c.pushedCenter_)) {
            world_.setColliderCenter(c.id_, at.center);
            c.pushedCenter_ = at.center;
        }
        if (!near(at.rotation, c.pushedRotation_)) {
            world_.setColliderRotation(c.id_, at.rotation);
            c.pushedRotation_ = at.rotation;
        }
    } else if (!near(offset, c.pushedCenter_)) {
        // On the body's own object the relative rotation is identity, so only the scaled offset
        // can change.
        world_.setColliderCenter(c.id_, offset);
        c.pushedCenter_ = offset;
    }
}

void PhysicsSystem::sync() {
    // Everything is read below.
    engine_.takeMoved();
    // The loops below cover queued bodies too, so the queue and its flags are reset.
    for (const Ref<Rigidbody>& r : queued_)
        if (Rigidbody* rb = r.get()) rb->queued_ = false;
    queued_.clear();
    // Version and flag are taken before the loops, so a change made while they run still causes
    // another full sync.
    syncedStructure_ = engine_.structureVersion();
    unsynced_ = false;
    std::erase_if(bodies_, [](const Ref<Rigidbody>& r) { return !r; });
    std::erase_if(colliders_, [](const Ref<Collider>& r) {
        Collider* c = r.get();
        if (c && !c->listed_) c->inList_ = false;
        return !c || !c->inList_;
    });
    std::erase_if(wheels_, [](const Ref<WheelCollider>& r) { return !r; });
    // An index with the size read each time stays valid if the list grows during the pass, where
    // an iterator would not.
    for (size_t i = 0; i < bodies_.size(); ++i)
        if (Rigidbody* rb = bodies_[i].get()) syncBody(*rb);
    for (size_t i = 0; i < colliders_.size(); ++i)
        if (Collider* c = colliders_[i].get()) syncCollider(*c);
    for (size_t i = 0; i < wheels_.size(); ++i)
        if (WheelCollider* w = wheels_[i].get()) syncWheel(*w);
}

// Does not look for duplicates; syncMoved drops them.
void PhysicsSystem::queue(Rigidbody& body) { queued_.emplace_back(&body); }

void PhysicsSystem::syncMoved() {
    if (unsynced_ || syncedStructure_ != engine_.structureVersion()) {
        sync();
        return;
    }
    std::vector<Rigidbody*> bodies;
    std::vector<Collider*> colliders;
    for (const Ref<Rigidbody>& r : queued_)
        if (Rigidbody* rb = r.get()) {
            rb->queued_ = false;
            // A body removed after it was queued must be skipped, since syncBody would create it
            // in the world again.
            if (rb->listed_) bodies.push_back(rb);
        }
    queued_.clear();
    for (const Ref<Transform>& r : engine_.takeMoved()) {
        Transform* t = r.get();
        if (!t) continue;
        // Read, so that its next move is reported again.
        t->position();
        auto it = watchers_.find(t);
        if (it == watchers_.end()) continue;
        for (const Ref<Rigidbody>& r : it->second.bodies)
            if (Rigidbody* rb = r.get(); rb && rb->listed_) bodies.push_back(rb);
        for (const Ref<Collider>& r : it->second.colliders)
            if (Collider* c = r.get(); c && c->listed_) colliders.push_back(c);
    }
    // In the order of the full sync, which is the order they were listed in.
    auto inOrder = [](auto& list) {
        // A component can turn up twice, such as a body both queued and moved. Each has its own
        // syncOrder_, so sorting puts copies side by side for unique to drop. The order matters as
        // new colliders get rising ids, and these set the order of contact events.
        std::sort(list.begin(), list.end(), [](auto* a, auto* b) { return a->syncOrder_ < b->syncOrder_; });
        list.erase(std::unique(list.begin(), list.end()), list.end());
    };
    inOrder(bodies);
    inOrder(colliders);
    for (Rigidbody* rb : bodies) syncBody(*rb);
    for (Collider* c : colliders) syncCollider(*c);
}

void PhysicsSystem::writeBack() {
    for (const auto& ref : bodies_) {
        Rigidbody* rb = ref.get();
        // Kinematic bodies are driven the other way, from transform to world, by syncBody.
        if (!rb || !rb->body_ || rb->isKinematic) continue;
        Pose p = world_.bodyPose(rb->body_);
        rb->transform().setPosition(p.position);
        rb->transform().setRotation(p.rotation);
        // Read back rather than copied from p: on a child object, the value passes through the
        // parent's transform and may return slightly rounded. Storing what the transform reports
        // keeps syncBody from taking that for a move by game code.
        rb->writtenPosition_ = rb->transform().position();
        rb->writtenRotation_ = rb->transform().rotation();
    }
}

void PhysicsSystem::physicsStep(Engine&, float dt) { stepManually(dt); }

void PhysicsSystem::stepManually(float dt) {
    // The full sync is needed here because changed fields, such as mass or layer, are noticed only
    // by visiting every component.
    sync();
    world_.step(dt);
    writeBack();
    // Comes last, so that components hear of contacts when the transforms already show the step's
    // result.
    dispatch();
}

namespace {

// The values are bit flags, so deliver can test one against several at once.
ContactCall callOf(ContactKind kind) {
    switch (kind) {
        case ContactKind::TriggerEntered: return kTriggerEnterCall;
        case ContactKind::TriggerStays: return kTriggerStayCall;
        case ContactKind::TriggerLeft: return kTriggerExitCall;
        case ContactKind::CollisionEntered: return kCollisionEnterCall;
        case ContactKind::CollisionLeft: return kCollisionExitCall;
    }
    return kTriggerEnterCall;
}

}  // namespace

void PhysicsSystem::deliver(Collider& self, Collider& other, ContactKind kind, const ContactEvent& e, bool selfIsA) {
    GameObject* targets[2] = {&self.gameObject(), nullptr};
    if (Rigidbody* rb = self.attachedRigidbody(); rb && &rb->gameObject() != targets[0]) targets[1] = &rb->gameObject();
    ContactCall call = callOf(kind);
    Collision col;
    // Trigger calls pass just the other collider, so this is filled for collisions only. The
    // event's normal is meant for side A; side B gets it reversed, (0, 1, 0) becoming (0, -1, 0).
    if (call & (kCollisionEnterCall | kCollisionExitCall))
        col = {&other, &other.gameObject(), other.attachedRigidbody(), e.impulse, e.point, selfIsA ? e.normal : -e.normal};
    for (GameObject* target : targets) {
        if (!target || !target->mayTake(call) || !target->activeInHierarchy()) continue;
        const auto& comps = target->components();
        // A handler may add or remove components on this very object, so each round reads the size
        // and the pointer again and skips a component that is being removed.
        for (size_t i = 0; i < comps.size(); ++i) {
            Component* c = comps[i].get();
            if (!c->takes(call) || !c->isActiveAndEnabled() || c->isBeingRemoved()) continue;
            switch (kind) {
                case ContactKind::TriggerEntered: c->onTriggerEnter(other); break;
                case ContactKind::TriggerStays: c->onTriggerStay(other); break;
                case ContactKind::TriggerLeft: c->onTriggerExit(other); break;
                case ContactKind::CollisionEntered: c->onCollisionEnter(col); break;
                case ContactKind::CollisionLeft: c->onCollisionExit(col); break;
            }
        }
    }
}

// Null both for an id no longer bound and for a component that is gone.
Collider* PhysicsSystem::colliderOf(ColliderId id) const {
    auto it = byId_.find(id.value);
    return it == byId_.end() ? nullptr : it->second.get();
}

void PhysicsSystem::dispatch() {
    // A report may switch colliders off or remove them: work on a copy and look each side up.
    auto events = world_.contactEvents();
    for (const ContactEvent& e : events) {
        Collider* ca = colliderOf(e.a.collider);
        Collider* cb = colliderOf(e.b.collider);
        if (!ca || !cb) continue;
        deliver(*ca, *cb, e.kind, e, true);
        // The first report may have removed either side.
        ca = colliderOf(e.a.collider);
        cb = colliderOf(e.b.collider);
        if (!ca || !cb) continue;
        deliver(*cb, *ca, e.kind, e, false);
    }
}

std::optional<RaycastHit> PhysicsSystem::raycast(Vec3 origin, Vec3 direction, float maxDistance, uint32_t layerMask,
                                                 const Rigidbody* ignored) {
    syncMoved();
    // Without an ignored body, or when it has no world body yet, the null id is passed and nothing
    // is ignored.
    auto hit = world_.raycast(origin, direction, maxDistance, layerMask, ignored ? ignored->body_ : BodyId{});
    if (!hit) return std::nullopt;
    Collider* c = colliderOf(hit->collider);
    if (!c) return std::nullopt;
    return RaycastHit{c, &c->gameObject(), hit->point, hit->normal, hit->distance};
}

}  // namespace bl
