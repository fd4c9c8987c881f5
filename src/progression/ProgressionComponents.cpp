/*
 * Ties each component type of this folder to the text name it is registered under, in one function
 * that takes the registry to fill.
 */
#include "progression/ProgressionComponents.h"

#include "flow/GameManager.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Widgets.h"
#include "player/PlayerController.h"
#include "platform/anim/Animation.h"
#include "platform/ui/ColorPicker.h"
#include "platform/view/SharedMaterial.h"
#include "progression/AddXP.h"
#include "progression/CoinReward.h"
#include "progression/PauseWhileOpen.h"
#include "progression/PlayerLevel.h"
#include "progression/SP_upgradeMenu.h"
#include "progression/UpgradeManager.h"
#include "progression/WornLook.h"
#include "progression/viewBuy.h"

namespace bl {

// The type is a template argument, so a new component needs its header included above as well as a
// line here. The names are plain strings: renaming a class does not change them.
void registerProgressionComponents(ComponentRegistry& r) {
    r.add<UpgradeManager>("UpgradeManager");
    r.add<SP_upgradeMenu>("SP_upgradeMenu");
    r.add<PlayerLevel>("PlayerLevel");
    r.add<viewBuy>("viewBuy");
    r.add<WornLook>("WornLook");
    r.add<AddXP>("AddXP");
    r.add<PauseWhileOpen>("PauseWhileOpen");
    r.add<CoinReward>("CoinReward");
}

}  // namespace bl
