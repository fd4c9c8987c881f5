#pragma once
// Base of every behaviour attached to a scene object.
//
// Lifecycle: awake() runs when the object first becomes live (its siblings exist, but may not be
// awake yet); onEnable()/onDisable() follow the effective active state; start() runs once before
// the component's first update(), when every object of the scene is awake; onDestroy() runs at
// the end of the frame in which the component or its object was removed. After that the component
// must not touch the scene.

#include <string>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace bl {

class Engine;
class GameObject;
class Transform;
class Collider;
struct Collision;

class Component : public Trackable {
public:
    Component() = default;
    ~Component() override = default;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    Engine& engine() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    // Enabled, and its object active in the hierarchy.
    bool isActiveAndEnabled() const;
    // Removed at the end of the current frame.
    bool isBeingRemoved() const { return removing_; }

    template <class T> T* getComponent() const;
    template <class T> T* getComponentInParent() const;
    template <class T> T* getComponentInChildren(bool includeInactive = false) const;

    // Runs `r` at once up to its first wait. It stops when stopped, and when this component's
    // object becomes inactive or is removed.
    RoutineHandle startRoutine(Routine r);
    void stopRoutine(RoutineHandle h);
    void stopAllRoutines();

    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    virtual void update() {}
    virtual void lateUpdate() {}
    virtual void fixedUpdate() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}

    // Contact reports, after each physics step.
    virtual void onTriggerEnter(Collider&) {}
    virtual void onTriggerStay(Collider&) {}
    virtual void onTriggerExit(Collider&) {}
    virtual void onCollisionEnter(const Collision&) {}
    virtual void onCollisionExit(const Collision&) {}

private:
    friend class GameObject;
    friend class Engine;

    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool enableDelivered_ = false;  // onEnable called and onDisable not yet
    bool started_ = false;
    bool removing_ = false;
    bool destroyed_ = false;
};

}  // namespace bl
