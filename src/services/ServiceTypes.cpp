/*
 * Enters descriptors for the lifetime and update interfaces and for the service classes into the
 * catalogue it is given. Each call returns a reference that later calls take as base or interface,
 * so a type must come after the ones it names. The catalogue copies their interface lists at that
 * moment, so a later addition does not reach types already entered. Running this twice on one
 * catalogue throws std::logic_error at the first repeated type.
 */
#include "services/ServiceTypes.h"

#include "services/AdController.h"
#include "services/AdManager.h"
#include "services/ILifetime.h"
#include "services/IFixedUpdatable.h"
#include "services/ILateUpdatable.h"
#include "services/IUpdatable.h"
#include "services/Lifetime.h"
#include "services/LifetimeComponent.h"
#include "services/TimeManager.h"
#include "services/Timer.h"
#include "services/TypeCatalogue.h"

namespace bl::LifetimeManagement {

void addServiceTypes(TypeCatalogue& c) {
    using namespace TimeManagement;
    const TypeInfo& base = c.addInterface<ILifetimeBase>("ILifetimeBase");
    const TypeInfo& constructable = c.addInterface<ILifetimeConstructable>("ILifetimeConstructable", {&base});
    const TypeInfo& initializable = c.addInterface<ILifetimeInitializable>("ILifetimeInitializable", {&base});
    const TypeInfo& disposable = c.addInterface<ILifetimeDisposable>("ILifetimeDisposable", {&base});
    const TypeInfo& lifetime =
        c.addInterface<ILifetime>("ILifetime", {&constructable, &initializable, &disposable, &base});
    const TypeInfo& updatable = c.addInterface<IUpdatable>("IUpdatable");
    c.addInterface<ILateUpdatable>("ILateUpdatable");
    c.addInterface<IFixedUpdatable>("IFixedUpdatable");

    const TypeInfo& component = c.addClass<Component>("Component", nullptr);
    c.addClass<TimeManager>("TimeManager", &component);
    c.addClass<Timer>("Timer", nullptr, {&updatable});
    c.addClass<Lifetime>("Lifetime", &component);
    const TypeInfo& lifetimeComponent = c.addClass<LifetimeComponent>("LifetimeComponent", &component, {&lifetime});
    // Takes over the five interfaces that ILifetime brought to LifetimeComponent, then adds
    // IUpdatable as the sixth.
    c.addClass<Advertisements::AdController>("AdController", &lifetimeComponent, {&updatable});
    c.addClass<Advertisements::AdManager>("AdManager", &lifetimeComponent);
}

}  // namespace bl::LifetimeManagement
