#pragma once
// Base of every behaviour attached to a scene object.
//
// Lifecycle: awake() runs when the object first becomes live (its siblings exist, but may not be
// awake yet); onEnable()/onDisable() follow the effective active state; start() runs once before
// the component's first update(), when every object of the scene is awake; onDestroy() runs at
// the end of the frame in which the component or its object was removed. After that the component
// must not touch the scene.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace bl {

class Engine;
class GameObject;
class Transform;
class Collider;
struct Collision;
struct IndexedClass;

// The per-frame calls a component can take. The engine makes only those its class overrides;
// a component whose class is not known when it is attached takes all of them.
enum FrameCall : uint8_t { kUpdateCall = 1, kLateUpdateCall = 2, kFixedUpdateCall = 4, kAllFrameCalls = 7 };
// The contact reports a component can take, likewise: a herd's sensors touch the ground at every
// step, and most components hear nothing of it.
enum ContactCall : uint8_t {
    kTriggerEnterCall = 1,
    kTriggerStayCall = 2,
    kTriggerExitCall = 4,
    kCollisionEnterCall = 8,
    kCollisionExitCall = 16,
    kAllContactCalls = 31
};

class Component : public Trackable {
public:
    Component() = default;
    ~Component() override;

    // The frame calls class T overrides (a name that is hidden or overloaded counts as overridden).
    template <class T> static constexpr uint8_t frameCallsOf();
    void setFrameCalls(uint8_t calls) { frameCalls_ = calls; }
    // The contact reports class T overrides, by the same rule.
    template <class T> static constexpr uint8_t contactCallsOf();
    void setContactCalls(uint8_t calls) { contactCalls_ = calls; }  // before it is attached
    bool takes(ContactCall call) const { return (contactCalls_ & call) != 0; }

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
    // The application is ending cleanly (a closed window, a quit, the end of a run), before the
    // saved values are flushed for the last time: the place to write progress back.
    virtual void onApplicationQuit() {}

    // Contact reports, after each physics step.
    virtual void onTriggerEnter(Collider&) {}
    virtual void onTriggerStay(Collider&) {}
    virtual void onTriggerExit(Collider&) {}
    virtual void onCollisionEnter(const Collision&) {}
    virtual void onCollisionExit(const Collision&) {}
    // The tags of the other side's object that this component's trigger reports react to; none
    // named (the default) is any tag. Trigger pairs that no one on either side reacts to are
    // never tested, so a component that names its tags must ignore every other one.
    virtual std::span<const std::string_view> triggerTags() const { return {}; }

private:
    friend class GameObject;
    friend class Engine;
    friend class ComponentIndex;

    GameObject* owner_ = nullptr;
    IndexedClass* indexedClass_ = nullptr;  // its class in the engine's index by class
    uint64_t order_ = 0;  // creation order inside the engine; with the object's, the scene order
    uint8_t frameCalls_ = kAllFrameCalls;
    uint8_t contactCalls_ = kAllContactCalls;
    int callSlot_[3] = {-1, -1, -1};  // places in the engine's call lists
    bool startQueued_ = false;
    bool enabled_ = true;
    bool awoken_ = false;
    bool enableDelivered_ = false;  // onEnable called and onDisable not yet
    bool started_ = false;
    bool removing_ = false;
    bool destroyed_ = false;
};

template <class T> constexpr uint8_t Component::frameCallsOf() {
    using Plain = void (Component::*)();
    uint8_t calls = 0;
    if constexpr (!requires { requires std::is_same_v<decltype(&T::update), Plain>; }) calls |= kUpdateCall;
    if constexpr (!requires { requires std::is_same_v<decltype(&T::lateUpdate), Plain>; }) calls |= kLateUpdateCall;
    if constexpr (!requires { requires std::is_same_v<decltype(&T::fixedUpdate), Plain>; }) calls |= kFixedUpdateCall;
    return calls;
}

template <class T> constexpr uint8_t Component::contactCallsOf() {
    using Trigger = void (Component::*)(Collider&);
    using Touch = void (Component::*)(const Collision&);
    uint8_t calls = 0;
    if constexpr (!requires { requires std::is_same_v<decltype(&T::onTriggerEnter), Trigger>; })
        calls |= kTriggerEnterCall;
    if constexpr (!requires { requires std::is_same_v<decltype(&T::onTriggerStay), Trigger>; })
        calls |= kTriggerStayCall;
    if constexpr (!requires { requires std::is_same_v<decltype(&T::onTriggerExit), Trigger>; })
        calls |= kTriggerExitCall;
    if constexpr (!requires { requires std::is_same_v<decltype(&T::onCollisionEnter), Touch>; })
        calls |= kCollisionEnterCall;
    if constexpr (!requires { requires std::is_same_v<decltype(&T::onCollisionExit), Touch>; })
        calls |= kCollisionExitCall;
    return calls;
}

}  // namespace bl
