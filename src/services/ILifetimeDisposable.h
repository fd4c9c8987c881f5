#pragma once
// An object that announces it has been disposed: subscribers of Disposed hear it once.

#include "platform/core/CallbackList.h"
#include "services/ILifetimeBase.h"

namespace bl::LifetimeManagement {

class ILifetimeDisposable : public virtual ILifetimeBase {
public:
    using DisposedCallback = CallbackList<ILifetimeDisposable&>;

    // A subscriber added after the event has fired is called at once and not kept.
    virtual void SubscribeDisposed(DisposedCallback::Entry callback) = 0;
    virtual void UnsubscribeDisposed(const DisposedCallback::Key& callback) = 0;
    virtual void FireDisposedEvent() = 0;
};

}  // namespace bl::LifetimeManagement
