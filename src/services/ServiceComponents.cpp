/*
 * Binds the time dispatcher and the lifetime registry to the names the content registry knows them
 * by.
 */
#include "services/ServiceComponents.h"

#include "platform/content/ComponentRegistry.h"
#include "services/Lifetime.h"
#include "services/TimeManager.h"

namespace bl {

void registerServiceComponents(ComponentRegistry& r) {
    r.add<TimeManagement::TimeManager>("TimeManager");
    r.add<LifetimeManagement::Lifetime>("Lifetime");
}

}  // namespace bl
