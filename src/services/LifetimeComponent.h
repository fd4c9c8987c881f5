#pragma once
// A component that announces its life to the lifetime registry: constructed when it is created,
// initialized before its first frame, disposed when it is removed, each once and in that order.
// A component removed before its first frame announces constructed and disposed only.
// Derived classes override Construct, Initialize and Dispose and call the base version first.

#include "platform/core/Component.h"
#include "services/ILifetime.h"

namespace bl::LifetimeManagement {

class LifetimeComponent : public Component, public ILifetime {
public:
    void SubscribeConstructed(ConstructedCallback::Entry callback) final;
    void UnsubscribeConstructed(const ConstructedCallback::Key& callback) final;
    void FireConstructedEvent() final;
    void SubscribeInitialized(InitializedCallback::Entry callback) final;
    void UnsubscribeInitialized(const InitializedCallback::Key& callback) final;
    void FireInitializedEvent() final;
    void SubscribeDisposed(DisposedCallback::Entry callback) final;
    void UnsubscribeDisposed(const DisposedCallback::Key& callback) final;
    void FireDisposedEvent() final;

    bool constructed = false;  // the creation step has run
    bool initialized = false;  // the first-frame step has run

    void awake() override;
    void start() override;
    void onDestroy() override;

protected:
    virtual void Construct() {}
    virtual void Initialize() {}
    virtual void Dispose() {}

private:
    bool isConstructed = false;
    bool isInitialized = false;
    bool isDisposed = false;
    ConstructedCallback ConstructedEvent;
    InitializedCallback InitializedEvent;
    DisposedCallback DisposedEvent;
};

}  // namespace bl::LifetimeManagement
