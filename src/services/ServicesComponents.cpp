/*
 * Binds the component classes of the service packages to their content names, in one call that
 * takes the registry to fill.
 */
#include "services/ServicesComponents.h"

#include "platform/content/ComponentRegistry.h"
#include "services/AdController.h"
#include "services/AdInfo.h"
#include "services/AdManager.h"
#include "services/AdScreen.h"
#include "services/AdvertisementsNotification.h"
#include "services/CanvasCamera.h"
#include "services/Lifetime.h"
#include "services/LocalAdService.h"
#include "services/RewardButton.h"
#include "services/TemplateUsage.h"
#include "services/TimeManager.h"

namespace bl {

void registerServicesComponents(ComponentRegistry& r) {
    // registerServiceComponents binds this name and the next to the same classes, so keep both
    // places alike.
    r.add<TimeManagement::TimeManager>("TimeManager");
    r.add<LifetimeManagement::Lifetime>("Lifetime");
    using namespace Advertisements;
    r.add<AdController>("AdController");
    r.add<AdManager>("AdManager");
    r.add<AdInfo>("AdInfo");
    r.add<LocalAdService>("LocalAdService");
    r.add<AdScreen>("AdScreen");
    r.add<RewardButton>("RewardButton");
    r.add<TemplateUsage>("TemplateUsage");
    r.add<AdvertisementsNotification>("AdvertisementsNotification");
    // The using-directive above covers Advertisements only, so this class needs its namespace
    // written out.
    r.add<Tools::CanvasCamera>("CanvasCamera");
}

}  // namespace bl
