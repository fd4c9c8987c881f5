#pragma once
// An object that announces it has been constructed: subscribers of Constructed hear it once.

#include "platform/core/CallbackList.h"
#include "services/ILifetimeBase.h"

namespace bl::LifetimeManagement {

class ILifetimeConstructable : public virtual ILifetimeBase {
public:
    using ConstructedCallback = CallbackList<ILifetimeConstructable&>;

    // A subscriber added after the event has fired is called at once and not kept.
    virtual void SubscribeConstructed(ConstructedCallback::Entry callback) = 0;
    virtual void UnsubscribeConstructed(const ConstructedCallback::Key& callback) = 0;
    virtual void FireConstructedEvent() = 0;
};

}  // namespace bl::LifetimeManagement
