/*
 * Runs Construct, Initialize and Dispose from awake, start and onDestroy and announces each stage,
 * first to the object's own subscribers, then to the lifetime registry. Each stage has a flag and
 * a callback list: early subscribers wait in the list, late ones are called on the spot.
 */
#include "services/LifetimeComponent.h"

#include "services/Lifetime.h"

namespace bl::LifetimeManagement {

void LifetimeComponent::SubscribeConstructed(ConstructedCallback::Entry callback) {
    if (isConstructed)
        callback.fn(*this);
    else
        ConstructedEvent.add(std::move(callback));
}
void LifetimeComponent::UnsubscribeConstructed(const ConstructedCallback::Key& callback) {
    ConstructedEvent.remove(callback);
}
void LifetimeComponent::FireConstructedEvent() {
    isConstructed = true;
    // The flag is set and the list moved out before raising, so a callback that subscribes again
    // runs at once instead of changing the list being walked.
    ConstructedCallback waiting = std::move(ConstructedEvent);
    ConstructedEvent.clear();
    waiting.raise(*this);
    Lifetime::OnConstructed(*this);
}

void LifetimeComponent::SubscribeInitialized(InitializedCallback::Entry callback) {
    if (isInitialized)
        callback.fn(*this);
    else
        InitializedEvent.add(std::move(callback));
}
void LifetimeComponent::UnsubscribeInitialized(const InitializedCallback::Key& callback) {
    InitializedEvent.remove(callback);
}
void LifetimeComponent::FireInitializedEvent() {
    isInitialized = true;
    InitializedCallback waiting = std::move(InitializedEvent);
    InitializedEvent.clear();
    waiting.raise(*this);
    Lifetime::OnInitialized(*this);
}

void LifetimeComponent::SubscribeDisposed(DisposedCallback::Entry callback) {
    if (isDisposed)
        callback.fn(*this);
    else
        DisposedEvent.add(std::move(callback));
}
void LifetimeComponent::UnsubscribeDisposed(const DisposedCallback::Key& callback) { DisposedEvent.remove(callback); }
void LifetimeComponent::FireDisposedEvent() {
    isDisposed = true;
    DisposedCallback waiting = std::move(DisposedEvent);
    DisposedEvent.clear();
    waiting.raise(*this);
    Lifetime::OnDisposed(*this);
}

void LifetimeComponent::awake() {
    if (constructed) return;
    Construct();
    constructed = true;
    FireConstructedEvent();
}

void LifetimeComponent::start() {
    // Makes sure construction comes before initialization even if awake has not completed.
    if (!constructed) awake();
    if (initialized) return;
    Initialize();
    initialized = true;
    FireInitializedEvent();
}

void LifetimeComponent::onDestroy() {
    // Here the announcement precedes the work, unlike the other two stages, so listeners see the
    // object before Dispose has run.
    FireDisposedEvent();
    Dispose();
}

}  // namespace bl::LifetimeManagement
