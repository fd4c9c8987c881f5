#pragma once
// Connects the collider and body components to the physics world: each physics step it pushes
// what game code changed (fields, moved transforms), simulates, writes simulated bodies back to
// their transforms, and then reports contacts to the components of both objects involved.
//
// Reports of one step arrive in the world's order (by the pair's collider ids, oldest first);
// for each event the first collider's object hears first, then its body's object, then the
// other side's.

#include <unordered_map>
#include <optional>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/core/Ref.h"
#include "platform/physics/PhysicsWorld.h"

namespace bl {

class Collider;
class GameObject;
class Rigidbody;
class Transform;
class WheelCollider;

struct RaycastHit {
    Collider* collider = nullptr;
    GameObject* gameObject = nullptr;
    Vec3 point, normal;
    float distance = 0;
};

class PhysicsSystem : public EngineSystem {
public:
    explicit PhysicsSystem(Engine& engine);
    ~PhysicsSystem() override;

    PhysicsWorld& world() { return world_; }
    void setLayersInteract(int a, int b, bool on) { world_.setLayersInteract(a, b, on); }
    // Nearest solid collider within maxDistance; triggers are never hit, nor the colliders of
    // `ignored`.
    std::optional<RaycastHit> raycast(Vec3 origin, Vec3 direction, float maxDistance,
                                      uint32_t layerMask = LayerMatrix::kAllLayers,
                                      const Rigidbody* ignored = nullptr);

    // Pushes pending changes to the world now (the physics step does it by itself).
    void sync();
    // What a ray must see, at the cost of what changed: moved transforms, bodies with pending
    // velocities or forces, and everything after a change of structure or a new body or
    // collider. Other field changes reach the world at the next step.
    void syncMoved();
    // A body with a pending velocity or force, for the next syncMoved().
    void queue(Rigidbody& body);
    void physicsStep(Engine& engine, float dt) override;
    // Steps by hand with a chosen time step, pending changes pushed first.
    void stepManually(float dt);

    void add(Rigidbody& body);
    void remove(Rigidbody& body);
    void add(Collider& collider);
    void remove(Collider& collider);
    void add(WheelCollider& wheel);
    void remove(WheelCollider& wheel);
    BodyId bodyOf(const Rigidbody& body) const;

private:
    void syncBody(Rigidbody& rb);
    void syncCollider(Collider& c);
    void bindCollider(Collider& c);
    void unbindCollider(Collider& c);
    void syncWheel(WheelCollider& w);
    void writeBack();
    void dispatch();
    Collider* colliderOf(ColliderId id) const;
    struct Watchers;
    template <class T> void unwatch(const Transform& t, std::vector<Ref<T>> Watchers::*list, const T* item);
    void deliver(Collider& self, Collider& other, ContactKind kind, const ContactEvent& e, bool selfIsA);

    Engine& engine_;
    PhysicsWorld world_;
    std::vector<Ref<Rigidbody>> bodies_;
    std::vector<Ref<Collider>> colliders_;
    std::vector<Ref<WheelCollider>> wheels_;
    std::unordered_map<uint32_t, Ref<Collider>> byId_;
    // The listed bodies and colliders of each watched transform, so that a move finds them
    // without asking every component of its object what it is.
    struct Watchers {
        std::vector<Ref<Rigidbody>> bodies;
        std::vector<Ref<Collider>> colliders;
    };
    std::unordered_map<const Transform*, Watchers> watchers_;
    std::vector<Ref<Rigidbody>> queued_;
    uint64_t nextSyncOrder_ = 1;
    uint64_t syncedStructure_ = 0;  // the engine's structure version at the last full sync
    bool unsynced_ = true;          // a body, collider or wheel came or went since then
};

}  // namespace bl
