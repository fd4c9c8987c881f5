/*
 * Connects a component to its engine through the owning object, and delivers onEnable and
 * onDisable in pairs when its enabled flag changes.
 */
#include "platform/core/Component.h"

#include "platform/core/Engine.h"

namespace bl {

Component::~Component() {
    if (owner_) owner_->engine().forgetCalls(*this);
}

Transform& Component::transform() const { return owner_->transform(); }

Engine& Component::engine() const { return owner_->engine(); }

void Component::setEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    if (owner_) owner_->engine().structureChanged();
    // Before awake, or under an inactive object, only the flag changes and no callback runs.
    if (!owner_ || !owner_->effectiveActive_ || !awoken_ || removing_) return;
    if (on && !enableDelivered_) {
        // Set before the callback, so that an onEnable which disables its own component still gets
        // the matching onDisable.
        enableDelivered_ = true;
        owner_->engine().queueStart(*this);
        onEnable();
    } else if (!on && enableDelivered_) {
        enableDelivered_ = false;
        onDisable();
    }
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && owner_ && owner_->effectiveActive_;
}

RoutineHandle Component::startRoutine(Routine r) { return engine().startRoutine(*this, std::move(r)); }

void Component::stopRoutine(RoutineHandle h) { engine().stopRoutine(h); }

void Component::stopAllRoutines() { engine().stopRoutines(*this); }

}  // namespace bl
