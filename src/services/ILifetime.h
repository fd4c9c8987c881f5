#pragma once
// An object that announces all three moments of its life: constructed, initialized, disposed.

#include "services/ILifetimeConstructable.h"
#include "services/ILifetimeDisposable.h"
#include "services/ILifetimeInitializable.h"

namespace bl::LifetimeManagement {

class ILifetime : public ILifetimeConstructable, public ILifetimeInitializable, public ILifetimeDisposable {};

}  // namespace bl::LifetimeManagement
