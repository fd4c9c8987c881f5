/*
 * Turns changes of the active flag, the parent or the components into awake, onEnable and
 * onDisable calls. setActive and onParentChanged both end in refreshActive, which compares the
 * effective state with the last one delivered and then descends to the children. Flags on each
 * component keep a call from being repeated, and attach makes the same calls for a component that
 * arrives on an already active object.
 */
#include "platform/core/GameObject.h"

#include <algorithm>

#include "platform/core/Engine.h"

namespace bl {

GameObject::GameObject(Engine& engine, std::string name)
    : engine_(engine), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() = default;

bool GameObject::activeInHierarchy() const {
    for (const Transform* t = &transform_; t; t = t->parent())
        if (!t->gameObject().activeSelf_) return false;
    return true;
}

void GameObject::setActive(bool on) {
    if (activeSelf_ == on) return;
    activeSelf_ = on;
    refreshActive();
}

void GameObject::setLayer(int l) {
    if (l == layer_) return;
    layer_ = l;
    engine_.structureChanged();
}

void GameObject::onParentChanged() {
    engine_.rootsStale_ = true;
    engine_.structureChanged();
    refreshActive();
}

void GameObject::refreshActive() {
    bool now = live_ && !removing_ && activeInHierarchy();
    if (now != effectiveActive_) {
        // Stored before the calls, so that a setActive made inside one of them compares against
        // the new state.
        effectiveActive_ = now;
        engine_.structureChanged();
        if (now)
            deliverActivation();
        else
            deliverDeactivation();
    }
    // Children can change what they do in the calls above; walk a snapshot.
    auto children = transform_.children();
    for (Transform* c : children) c->gameObject().refreshActive();
}

void GameObject::deliverActivation() {
    // By index, since awake may attach components and reallocate the list; a change that
    // deactivates the object ends the loop.
    for (size_t i = 0; i < components_.size() && effectiveActive_; ++i) {
        Component& c = *components_[i];
        if (!c.awoken_ && !c.removing_) {
            c.awoken_ = true;
            c.awake();
        }
    }
    // A second pass, so that the components already present have all had awake before the first
    // onEnable.
    for (size_t i = 0; i < components_.size() && effectiveActive_; ++i) {
        Component& c = *components_[i];
        if (c.enabled_ && !c.enableDelivered_ && !c.removing_) {
            c.enableDelivered_ = true;
            engine_.queueStart(c);
            c.onEnable();
        }
    }
}

// Only components that heard onEnable hear onDisable. awoken_ stays set, so a later activation
// repeats onEnable but not awake.
void GameObject::deliverDeactivation() {
    engine_.stopRoutines(*this);
    for (size_t i = 0; i < components_.size(); ++i) {
        Component& c = *components_[i];
        if (c.enableDelivered_) {
            c.enableDelivered_ = false;
            c.onDisable();
        }
    }
}

Component& GameObject::attach(std::unique_ptr<Component> c) {
    Component& ref = *c;
    ref.owner_ = this;
    ref.order_ = engine_.nextOrder_++;
    engine_.index_.add(ref, Engine::keyOf(ref));
    engine_.structureChanged();
    contactCalls_ |= ref.contactCalls_;
    hearTriggerTags(ref);
    // In the list before awake runs, so getComponent finds it from there.
    components_.push_back(std::move(c));
    if (effectiveActive_) {
        ref.awoken_ = true;
        ref.awake();
        // Checked again because awake may have deactivated the object, or disabled or removed the
        // component.
        if (effectiveActive_ && ref.enabled_ && !ref.enableDelivered_ && !ref.removing_) {
            ref.enableDelivered_ = true;
            engine_.queueStart(ref);
            ref.onEnable();
        }
    }
    return ref;
}

void GameObject::setTag(std::string t) {
    if (t == tag_) return;
    tag_ = std::move(t);
    ++hearingRevision_;
}

void GameObject::hearTriggerTags(const Component& c) {
    constexpr uint8_t triggerCalls = kTriggerEnterCall | kTriggerStayCall | kTriggerExitCall;
    if (hearsAnyTag_ || !(c.contactCalls_ & triggerCalls)) return;
    std::span<const std::string_view> tags = c.triggerTags();
    if (tags.empty()) {
        hearsAnyTag_ = true;
        heardTags_.clear();
        ++hearingRevision_;
        return;
    }
    // Adds only new tags: {A, B} and then {B, C} leave A, B, C and raise the revision by 3.
    for (std::string_view t : tags)
        if (std::find(heardTags_.begin(), heardTags_.end(), t) == heardTags_.end()) {
            heardTags_.emplace_back(t);
            ++hearingRevision_;
        }
}

}  // namespace bl
