/*
 * Wraps a Bullet dynamics world behind plain ids; an id that finds nothing gives an empty result
 * or no action. A step prepares bodies and vehicles, lets Bullet simulate, lifts walkers out of
 * the ground, and then has the tracker turn Bullet's contact manifolds into events. Most collider
 * setters compare with the stored description first and then go through refresh, which takes the
 * collider out of the Bullet world and puts it back. This class owns bodies, colliders and
 * vehicles, while a body merely points to its colliders, so the order of removal matters.
 */
#include "platform/physics/PhysicsWorld.h"

#include <BulletCollision/CollisionDispatch/btGhostObject.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cassert>

#include "platform/physics/Body.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/PhysCollider.h"
#include "platform/physics/ColliderRayCallback.h"
#include "platform/physics/TriggerGroundAlgorithm.h"
#include "platform/physics/PairFilter.h"
#include "platform/physics/Vehicle.h"

namespace bl {

namespace {

// For maps of owning pointers: returns the bare pointer, or null for an absent key, and ownership
// stays with the map.
template <class Map>
auto* findIn(const Map& map, uint32_t key) {
    auto it = map.find(key);
    return it == map.end() ? nullptr : it->second.get();
}

}  // namespace

// Moving boxes are kept in the broadphase grown this share of their half size ahead of where
// they move, so that a walker is re-filed every few steps instead of every step.
constexpr float kPrediction = 0.5f;

// Bullet keeps bare pointers to the parts it is given and frees none of them, so each part is made
// before the object that uses it and must outlive it.
PhysicsWorld::PhysicsWorld() {
    filter_ = std::make_unique<PairFilter>(layers_);
    ghostCallback_ = std::make_unique<btGhostPairCallback>();
    config_ = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher_ = std::make_unique<btCollisionDispatcher>(config_.get());
    // Bullet chooses a pair's algorithm when it first processes the pair, so this has to be in
    // place before any object is added.
    TriggerGroundAlgorithm::install(*dispatcher_, *config_, groundTests_);
    auto broadphase = std::make_unique<btDbvtBroadphase>();
    // A moving box with half size 0.4 along an axis gets 0.2 extra on the side it moves toward.
    broadphase->setVelocityPrediction(kPrediction);
    // Pairs are found once a step, tree against tree, rather than each time a moving box is
    // re-filed: a herd that moves every step costs a sixth less. The same pairs reach the
    // narrowphase either way.
    broadphase->m_deferedcollide = true;
    broadphase_ = std::move(broadphase);
    solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
    world_ = std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(),
                                                       solver_.get(), config_.get());
    world_->setGravity(btVector3(0, -9.81f, 0));
    btOverlappingPairCache* pairs = broadphase_->getOverlappingPairCache();
    // Without this callback Bullet does not tell ghost objects what they overlap.
    pairs->setInternalGhostPairCallback(ghostCallback_.get());
    // Bullet asks this filter when a pair is about to be filed, not again while the pair lasts.
    // Whatever changes the filter's answer must therefore file the objects anew, as refilterAll
    // and refresh do.
    pairs->setOverlapFilterCallback(filter_.get());
}

PhysicsWorld::~PhysicsWorld() = default;

Body* PhysicsWorld::body(BodyId id) const { return bodies_.find(id.value); }

PhysCollider* PhysicsWorld::collider(ColliderId id) const { return colliders_.find(id.value); }

// Goes from the wheel to its chassis and from there to the vehicle, since a body has one vehicle
// for all its wheels.
Vehicle* PhysicsWorld::vehicleOf(WheelId id) const {
    auto it = wheelChassis_.find(id.value);
    return it == wheelChassis_.end() ? nullptr : findIn(vehicles_, it->second.value);
}

Vec3 PhysicsWorld::gravity() const { return fromBt(world_->getGravity()); }

void PhysicsWorld::setGravity(Vec3 g) {
    world_->setGravity(toBt(g));
    // Bullet hands a new world gravity only to bodies awake at that moment, so each body is asked
    // to take it up itself.
    bodies_.forEach([](Body& b) { b.applyGravity(); });
}

void PhysicsWorld::setLayersInteract(int a, int b, bool on) {
    // Filing everything anew is costly, so a setting that is already in force stops here.
    if (layers_.interacts(a, b) == on) return;
    layers_.setInteracts(a, b, on);
    refilterAll();
}

void PhysicsWorld::refilterAll() {
    bodies_.forEach([](Body& b) { b.rebuild(true); });
    colliders_.forEach([](PhysCollider& c) {
        c.detach();
        c.attach();
    });
}

// Bodies -------------------------------------------------------------------------------------

BodyId PhysicsWorld::addBody(const BodyDesc& desc) {
    BodyId id{nextBody_++};
    bodies_.add(id.value, std::make_unique<Body>(id, desc, *world_));
    return id;
}

void PhysicsWorld::removeBody(BodyId id) {
    Body* b = body(id);
    if (!b) return;
    // The vehicle was built on this body and must not outlive it, and its wheel ids must stop
    // leading to it.
    std::erase_if(wheelChassis_, [id](const auto& entry) { return entry.second == id; });
    vehicles_.erase(id.value);
    // A copy, because the body that holds the list is destroyed before the loop runs.
    std::vector<PhysCollider*> attached = b->colliders();
    // The body goes first: its compound refers to the colliders' shapes.
    bodies_.take(id.value);
    for (PhysCollider* c : attached) {
        tracker_.forget(c->id());
        colliders_.take(c->id().value);
    }
}

const BodyDesc* PhysicsWorld::bodyDesc(BodyId id) const {
    Body* b = body(id);
    return b ? &b->desc() : nullptr;
}

// An unknown id yields a default pose, which a caller cannot tell from a real one. bodyDesc
// returns null in that case and so answers whether the body exists.
Pose PhysicsWorld::bodyPose(BodyId id) const {
    Body* b = body(id);
    return b ? b->pose() : Pose{};
}

void PhysicsWorld::setBodyPose(BodyId id, const Pose& pose) {
    if (Body* b = body(id)) {
        b->setPose(pose);
        // The next step updates every bounding box; rays before it update this one first.
        staleAabbs_.push_back(id);
    }
}

Vec3 PhysicsWorld::velocity(BodyId id) const {
    Body* b = body(id);
    return b ? b->velocity() : Vec3{};
}

void PhysicsWorld::setVelocity(BodyId id, Vec3 v) {
    if (Body* b = body(id)) b->setVelocity(v);
}

Vec3 PhysicsWorld::angularVelocity(BodyId id) const {
    Body* b = body(id);
    return b ? b->angularVelocity() : Vec3{};
}

void PhysicsWorld::setAngularVelocity(BodyId id, Vec3 w) {
    if (Body* b = body(id)) b->setAngularVelocity(w);
}

void PhysicsWorld::addImpulse(BodyId id, Vec3 impulse) {
    if (Body* b = body(id)) b->addImpulse(impulse);
}

void PhysicsWorld::addForce(BodyId id, Vec3 force) {
    if (Body* b = body(id)) b->addForce(force);
}

void PhysicsWorld::addTorque(BodyId id, Vec3 torque) {
    if (Body* b = body(id)) b->addTorque(torque);
}

void PhysicsWorld::setUseGravity(BodyId id, bool on) {
    if (Body* b = body(id)) b->setUseGravity(on);
}

void PhysicsWorld::setKinematic(BodyId id, bool on) {
    Body* b = body(id);
    if (!b || b->desc().isKinematic == on) return;
    // The body switches first, because the loop files its triggers anew according to its new
    // state.
    b->setKinematic(on);
    // The broadphase judges the body's triggers by how the body moves.
    for (PhysCollider* c : b->colliders()) {
        // A collider without a Bullet object of its own has nothing to file anew.
        if (!c->object()) continue;
        c->detach();
        c->attach();
    }
}

void PhysicsWorld::setMass(BodyId id, float mass) {
    if (Body* b = body(id)) b->setMass(mass);
}

Vec3 PhysicsWorld::centerOfMass(BodyId id) const {
    Body* b = body(id);
    return b ? b->centerOfMass() : Vec3{};
}

void PhysicsWorld::setCenterOfMass(BodyId id, std::optional<Vec3> com) {
    if (Body* b = body(id)) b->setCenterOfMass(com);
}

void PhysicsWorld::setDrag(BodyId id, float drag, float angularDrag) {
    if (Body* b = body(id)) b->setDrag(drag, angularDrag);
}

void PhysicsWorld::setFreezeRotation(BodyId id, bool x, bool y, bool z) {
    if (Body* b = body(id)) b->setFreezeRotation(x, y, z);
}

void PhysicsWorld::setWalksOnTerrain(BodyId id, bool on) {
    if (Body* b = body(id)) b->setWalksOnTerrain(on);
}

// Returns the highest ground under the point, or nothing when no enabled heightfield covers it.
// Only the position and center of a ground count here, so its grid is taken to lie along the world
// axes.
std::optional<float> PhysicsWorld::groundHeight(float x, float z) const {
    std::optional<float> best;
    for (const PhysCollider* g : grounds_) {
        const ColliderDesc& d = g->desc();
        const ShapeDesc& s = d.shape;
        Vec3 origin = g->staticPose().position + d.center;
        float fx = (x - origin.x) / s.cellSize, fz = (z - origin.z) / s.cellSize;
        // Written as a negated test so that a NaN, from a bad coordinate or a cell size of 0, also
        // skips this ground.
        if (!(fx >= 0 && fz >= 0 && fx <= s.columns - 1 && fz <= s.rows - 1)) continue;
        // The far edge belongs to the last cell. With 5 columns, fx = 4 gives c = 3 and tx = 1, so
        // c + 1 stays inside the row.
        int c = std::min(static_cast<int>(fx), s.columns - 2), r = std::min(static_cast<int>(fz), s.rows - 2);
        float tx = fx - c, tz = fz - r;
        auto at = [&](int rr, int cc) { return s.heights[static_cast<size_t>(rr * s.columns + cc)]; };
        // Blends along x on both rows, then along z between them. Heights 0 and 2 on this row, 4
        // and 6 on the next, tx = 0.5 and tz = 0.25 give h0 = 1, h1 = 5 and a height of 2 above
        // the origin.
        float h0 = at(r, c) + (at(r, c + 1) - at(r, c)) * tx;
        float h1 = at(r + 1, c) + (at(r + 1, c + 1) - at(r + 1, c)) * tx;
        float h = origin.y + h0 + (h1 - h0) * tz;
        if (!best || h > *best) best = h;
    }
    return best;
}

// Lifts walkers whose feet ended the step below the ground. It never pulls one down, so a body in
// the air is left to fall by itself.
void PhysicsWorld::settleWalkers() {
    if (grounds_.empty()) return;
    bodies_.forEach([&](Body& b) {
        if (!b.desc().walksOnTerrain || b.desc().isKinematic) return;
        Pose p = b.pose();
        std::optional<float> ground = groundHeight(p.position.x, p.position.z);
        if (!ground) return;
        // The feet are footDepth below the body's position. With ground at 3, position.y at 3.8
        // and a depth of 1, the feet are at 2.8 and the lift is 0.2.
        float lift = *ground - (p.position.y - b.footDepth());
        if (lift <= 0) return;
        p.position.y += lift;
        Vec3 v = b.velocity();
        b.setPose(p);
        // Falling speed is cancelled, or gravity would add to it step after step while the walker
        // stands. Upward speed is kept, so a jump goes on.
        if (v.y < 0) b.setVelocity({v.x, 0, v.z});
    });
}

bool PhysicsWorld::isSleeping(BodyId id) const {
    Body* b = body(id);
    return b && b->isSleeping();
}

void PhysicsWorld::wake(BodyId id) {
    if (Body* b = body(id)) b->wake();
}

// Colliders ----------------------------------------------------------------------------------

ColliderId PhysicsWorld::addCollider(const ColliderDesc& desc, BodyId bodyId) {
    Body* b = body(bodyId);
    assert((desc.shape.kind != ShapeKind::Heightfield) && "heightfields are static colliders");
    // Repeats the assert's test for builds where asserts are compiled out: the caller then gets
    // the null id.
    if (!b || desc.shape.kind == ShapeKind::Heightfield) return {};
    ColliderId id{nextCollider_++};
    auto c = std::make_unique<PhysCollider>(id, desc, b, Pose{}, *world_);
    // The masks must be set before the collider is filed, since that is when the pair filter
    // judges it.
    applyTagMasks(*c);
    PhysCollider& ref = colliders_.add(id.value, std::move(c));
    // The body has to know the collider before refresh has it rebuild the compound.
    b->addCollider(&ref);
    refresh(ref, true);
    return id;
}

ColliderId PhysicsWorld::addStaticCollider(const ColliderDesc& desc, const Pose& pose) {
    ColliderId id{nextCollider_++};
    auto c = std::make_unique<PhysCollider>(id, desc, nullptr, pose, *world_);
    applyTagMasks(*c);
    c->attach();
    // Enabled heightfields are listed for groundHeight; setColliderEnabled and setColliderShape
    // keep to the same rule. The bare pointer is taken before the move below empties c, and stays
    // valid because the object itself does not move.
    if (desc.shape.kind == ShapeKind::Heightfield && desc.enabled) grounds_.push_back(c.get());
    colliders_.add(id.value, std::move(c));
    return id;
}

void PhysicsWorld::removeCollider(ColliderId id) {
    // Keep the shape alive until the body's compound no longer refers to it.
    std::unique_ptr<PhysCollider> c = colliders_.take(id.value);
    if (!c) return;
    tracker_.forget(id);
    std::erase(grounds_, c.get());
    c->detach();
    if (Body* b = c->body()) {
        // Taken off the body's list first, so that the rebuild cannot include it again. A trigger
        // is not part of the compound, so its removal needs no rebuild.
        b->removeCollider(c.get());
        if (!c->isTrigger()) b->rebuild(true);
    }
}

const ColliderDesc* PhysicsWorld::colliderDesc(ColliderId id) const {
    PhysCollider* c = collider(id);
    return c ? &c->desc() : nullptr;
}

// The refilter flag is passed on to the body's rebuild. Callers set it when the change can alter
// which pairs are allowed, as with layer, tag or trigger, and leave it off for shape and
// placement.
void PhysicsWorld::refresh(PhysCollider& c, bool refilter) {
    c.detach();
    c.attach();
    Body* b = c.body();
    // Triggers live outside the compound: leave the body, and its contacts, alone for them.
    bool inCompound = c.enabled() && !c.isTrigger();
    // The second test catches a collider that no longer belongs in the compound but is still
    // there, such as one just disabled or turned into a trigger.
    if (b && (inCompound || b->inCompound(&c))) b->rebuild(refilter);
}

void PhysicsWorld::setColliderEnabled(ColliderId id, bool on) {
    PhysCollider* c = collider(id);
    if (!c || c->enabled() == on) return;
    if (!on) tracker_.forget(id);
    c->setEnabled(on);
    // Erased first and added back if it still qualifies, so a ground is never listed twice.
    std::erase(grounds_, c);
    if (on && !c->body() && c->desc().shape.kind == ShapeKind::Heightfield) grounds_.push_back(c);
    refresh(*c, true);
}

void PhysicsWorld::setColliderShape(ColliderId id, const ShapeDesc& shape) {
    PhysCollider* c = collider(id);
    if (!c || c->desc().shape == shape) return;
    c->detach();
    // Not read again, but it must live to the end of the function: the body's compound refers to
    // the previous shape until refresh has rebuilt it.
    PhysCollider::ShapeStorage old = c->replaceShape(shape);
    refresh(*c, false);
    std::erase(grounds_, c);
    if (c->enabled() && !c->body() && shape.kind == ShapeKind::Heightfield) grounds_.push_back(c);
}

void PhysicsWorld::setColliderCenter(ColliderId id, Vec3 center) {
    PhysCollider* c = collider(id);
    if (!c || c->desc().center == center) return;
    c->setPlacement(center, c->desc().rotation);
    refresh(*c, false);
}

void PhysicsWorld::setColliderRotation(ColliderId id, Quat rotation) {
    PhysCollider* c = collider(id);
    if (!c || c->desc().rotation == rotation) return;
    c->setPlacement(c->desc().center, rotation);
    refresh(*c, false);
}

void PhysicsWorld::setColliderTrigger(ColliderId id, bool on) {
    PhysCollider* c = collider(id);
    if (!c || c->isTrigger() == on) return;
    c->setTrigger(on);
    refresh(*c, true);
}

void PhysicsWorld::setColliderLayer(ColliderId id, int layer) {
    PhysCollider* c = collider(id);
    if (!c || c->desc().layer == layer) return;
    c->setLayer(layer);
    refresh(*c, true);
}

// Reduces the tag and the heard tags to 64-bit masks, so that later checks need not compare
// strings. It has to run again after either changes.
void PhysicsWorld::applyTagMasks(PhysCollider& c) {
    const ColliderDesc& d = c.desc();
    c.setTagMasks(tagBits_.bit(d.tag), tagBits_.mask(d.hearsAnyTag, d.heardTags));
}

void PhysicsWorld::setColliderTag(ColliderId id, const std::string& tag) {
    PhysCollider* c = collider(id);
    if (!c || c->desc().tag == tag) return;
    c->setTag(tag);
    uint64_t before = c->tagBit();
    applyTagMasks(*c);
    // If the mask is the same as before, the filter decides as before, and the cost of filing the
    // collider anew is saved. setColliderHearing works the same way.
    if (c->tagBit() != before) refresh(*c, true);
}

void PhysicsWorld::setColliderHearing(ColliderId id, bool any, const std::vector<std::string>& tags) {
    PhysCollider* c = collider(id);
    if (!c || (c->desc().hearsAnyTag == any && c->desc().heardTags == tags)) return;
    c->setHearing(any, tags);
    uint64_t before = c->hears();
    applyTagMasks(*c);
    if (c->hears() != before) refresh(*c, true);
}

void PhysicsWorld::setStaticPose(ColliderId id, const Pose& pose) {
    PhysCollider* c = collider(id);
    // A collider on a body takes its pose from the body, so the call does nothing for it.
    if (!c || c->body()) return;
    c->setStaticPose(pose);
    // The bounding box is updated at once, so a ray cast before the next step finds the collider
    // in its new place.
    if (c->object()) world_->updateSingleAabb(c->object());
}

// Stepping -----------------------------------------------------------------------------------

void PhysicsWorld::step(float dt) {
    // Cleared even when dt is 0 or less, so that a call which simulates nothing does not leave the
    // last step's events to be reported twice.
    events_.clear();
    if (!(dt > 0.0f)) return;
    staleAabbs_.clear();
    bodies_.forEach([dt](Body& b) {
        b.prepareStep(dt);
        b.syncTriggers();
    });
    for (auto& [id, v] : vehicles_) v->prepareStep(dt);
    // No substeps: one step of exactly dt, so contacts below belong to this step alone.
    world_->stepSimulation(dt, 0);
    // Works on the poses Bullet has just computed. The contacts gathered below were found during
    // the simulation, before this lift.
    settleWalkers();
    for (auto& [id, v] : vehicles_) v->finishStep(dt);
    collectContacts();
    // The order is fixed: collectContacts feeds the tracker, finish writes the events, and
    // fillSides completes what was written.
    tracker_.finish(events_);
    fillSides();
}

// A collider with its own Bullet object is named directly. For a body's compound, the child index
// from the contact point tells which collider was touched. Null when the object carries no info.
PhysCollider* PhysicsWorld::resolve(const btCollisionObject* object, int childIndex) {
    auto* info = static_cast<const ObjectInfo*>(object->getUserPointer());
    if (!info) return nullptr;
    if (info->collider) return info->collider;
    return info->body ? info->body->child(childIndex) : nullptr;
}

void PhysicsWorld::collectContacts() {
    // Every pair's manifolds, triggers' too: a trigger's pair holds the real contact, where its
    // bounding box only overlaps.
    int count = dispatcher_->getNumManifolds();
    for (int i = 0; i < count; ++i) {
        const btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
        const btCollisionObject* o0 = m->getBody0();
        const btCollisionObject* o1 = m->getBody1();
        // Objects without contact response are the triggers. When both are, the first is treated
        // as the trigger and the second as the other side, so the pair is handled once.
        if (!o0->hasContactResponse()) {
            addTriggerPoints(*m, true);
        } else if (!o1->hasContactResponse()) {
            addTriggerPoints(*m, false);
        } else {
            addCollisionPoints(*m);
        }
    }
}

void PhysicsWorld::addTriggerPoints(const btPersistentManifold& m, bool triggerIsFirst) {
    const PhysCollider* trigger = resolve(triggerIsFirst ? m.getBody0() : m.getBody1(), -1);
    if (!trigger) return;
    const btCollisionObject* other = triggerIsFirst ? m.getBody1() : m.getBody0();
    for (int p = 0; p < m.getNumContacts(); ++p) {
        const btManifoldPoint& pt = m.getContactPoint(p);
        // Bullet also keeps points across a small gap. A trigger needs real overlap: a distance of
        // -0.02 counts, 0.01 does not.
        if (pt.getDistance() >= 0.0f) continue;
        // m_index0 belongs to the first object and m_index1 to the second, so the other side's
        // index is the opposite of the trigger's.
        PhysCollider* o = resolve(other, triggerIsFirst ? pt.m_index1 : pt.m_index0);
        // The broadphase judges whole objects, and a body's compound can hold colliders of
        // different layers and tags, so each collider pair is checked again.
        if (!o || !filter_->collidersMayTouch(*trigger, *o)) continue;
        tracker_.add(trigger->id(), o->id(), true, 0.0f, {}, {});
    }
}

void PhysicsWorld::addCollisionPoints(const btPersistentManifold& m) {
    const btCollisionObject* o0 = m.getBody0();
    const btCollisionObject* o1 = m.getBody1();
    for (int p = 0; p < m.getNumContacts(); ++p) {
        const btManifoldPoint& pt = m.getContactPoint(p);
        float impulse = pt.getAppliedImpulse();
        // A point with a gap still counts if the solver pushed there: distance 0.005 with impulse
        // 2 is kept, with impulse 0 it is dropped.
        if (pt.getDistance() >= 0.0f && impulse <= 0.0f) continue;
        PhysCollider* c0 = resolve(o0, pt.m_index0);
        PhysCollider* c1 = resolve(o1, pt.m_index1);
        if (!c0 || !c1 || !filter_->collidersMayTouch(*c0, *c1)) continue;
        // Bullet's normal on the second object points toward the first, so it is the right one for
        // c0.
        tracker_.add(c0->id(), c1->id(), false, impulse, fromBt(pt.getPositionWorldOnB()),
                     fromBt(pt.m_normalWorldOnB));
    }
}

// The tracker was given ids, so the remaining details of each side are read from the collider. A
// side whose collider is gone keeps what the tracker wrote.
void PhysicsWorld::fillSides() {
    for (ContactEvent& e : events_) {
        if (PhysCollider* a = collider(e.a.collider)) e.a = a->side();
        if (PhysCollider* b = collider(e.b.collider)) e.b = b->side();
    }
}

// Queries ------------------------------------------------------------------------------------

std::optional<RayHit> PhysicsWorld::raycast(Vec3 origin, Vec3 direction, float maxDistance,
                                            uint32_t layerMask, BodyId ignored) const {
    Vec3 dir = direction.normalized();
    // A zero direction has nothing to normalize and hits nothing. The negated test also turns away
    // a NaN distance.
    if (dir.sqrLength() == 0.0f || !(maxDistance > 0.0f)) return std::nullopt;
    // Teleported bodies still have their old boxes in the broadphase, so a ray would miss them.
    // Ids of bodies removed since the teleport find nothing and are skipped.
    for (BodyId id : staleAabbs_)
        if (Body* b = body(id)) world_->updateSingleAabb(&b->rigidBody());
    staleAabbs_.clear();
    btVector3 from = toBt(origin);
    btVector3 to = toBt(origin + dir * maxDistance);
    ColliderRayCallback callback(layerMask, ignored ? body(ignored) : nullptr);
    world_->rayTest(from, to, callback);
    const PhysCollider* c = callback.collider();
    if (!c) return std::nullopt;
    RayHit hit;
    hit.collider = c->id();
    hit.owner = c->desc().owner;
    hit.bodyOwner = c->desc().bodyOwner;
    hit.tag = c->desc().tag;
    hit.layer = c->desc().layer;
    // The fraction is the share of the ray travelled before the hit. With maxDistance 20 and
    // fraction 0.25, the point is a quarter of the way along and the distance is 5, which holds
    // because dir has unit length.
    hit.point = fromBt(from.lerp(to, callback.m_closestHitFraction));
    hit.normal = fromBt(callback.normal()).normalized();
    hit.distance = callback.m_closestHitFraction * maxDistance;
    return hit;
}

// Wheels -------------------------------------------------------------------------------------

WheelId PhysicsWorld::addWheel(BodyId chassis, const WheelDesc& desc) {
    Body* b = body(chassis);
    if (!b) return {};
    // The first wheel creates the chassis's vehicle, and removeWheel drops it with the last. A new
    // key starts with a null pointer, which the next line fills.
    auto [it, added] = vehicles_.try_emplace(chassis.value);
    if (added) it->second = std::make_unique<Vehicle>(*b, *world_, layers_);
    WheelId id{nextWheel_++};
    it->second->addWheel(id, desc);
    wheelChassis_.emplace(id.value, chassis);
    return id;
}

void PhysicsWorld::removeWheel(WheelId id) {
    auto it = wheelChassis_.find(id.value);
    if (it == wheelChassis_.end()) return;
    // Copied, because erasing the entry destroys the value it points to.
    BodyId chassis = it->second;
    wheelChassis_.erase(it);
    Vehicle* v = findIn(vehicles_, chassis.value);
    if (!v) return;
    v->removeWheel(id);
    if (v->empty()) vehicles_.erase(chassis.value);
}

void PhysicsWorld::setWheelSteer(WheelId id, float degrees) {
    if (Vehicle* v = vehicleOf(id)) v->setSteer(id, degrees);
}

void PhysicsWorld::setWheelMotorTorque(WheelId id, float torque) {
    if (Vehicle* v = vehicleOf(id)) v->setMotorTorque(id, torque);
}

void PhysicsWorld::setWheelBrakeTorque(WheelId id, float torque) {
    if (Vehicle* v = vehicleOf(id)) v->setBrakeTorque(id, torque);
}

WheelState PhysicsWorld::wheelState(WheelId id) const {
    Vehicle* v = vehicleOf(id);
    return v ? v->state(id) : WheelState{};
}

}  // namespace bl
