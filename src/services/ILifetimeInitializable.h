#pragma once
// An object that announces it has been initialized: subscribers of Initialized hear it once.

#include "platform/core/CallbackList.h"
#include "services/ILifetimeBase.h"

namespace bl::LifetimeManagement {

class ILifetimeInitializable : public virtual ILifetimeBase {
public:
    using InitializedCallback = CallbackList<ILifetimeInitializable&>;

    // A subscriber added after the event has fired is called at once and not kept.
    virtual void SubscribeInitialized(InitializedCallback::Entry callback) = 0;
    virtual void UnsubscribeInitialized(const InitializedCallback::Key& callback) = 0;
    virtual void FireInitializedEvent() = 0;
};

}  // namespace bl::LifetimeManagement
