#include "progression/ProgressionComponents.h"

#include "flow/GameManager.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/ui/Widgets.h"
#include "player/PlayerController.h"
#include "progression/PlayerLevel.h"
#include "progression/SP_upgradeMenu.h"
#include "progression/UpgradeManager.h"

namespace bl {

void registerProgressionComponents(ComponentRegistry& r) {
    r.add<UpgradeManager>("UpgradeManager");
    r.add<SP_upgradeMenu>("SP_upgradeMenu");
    r.add<PlayerLevel>("PlayerLevel");
}

}  // namespace bl
