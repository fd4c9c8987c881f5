/*
 * Registers the herd's component types under the names of their classes. YoungAlly is not among
 * them: it is a plain factory, not a Component.
 */
#include "herd/HerdComponents.h"

#include "herd/AllayManager.h"
#include "herd/HerdMark.h"
#include "herd/HintPanel.h"
#include "herd/allyScript.h"
#include "herd/neutralToAlly.h"
#include "platform/anim/Animation.h"
#include "platform/content/ComponentRegistry.h"
#include "player/FadeRed.h"

namespace bl {

void registerHerdComponents(ComponentRegistry& r) {
    r.add<allyScript>("allyScript");
    r.add<neutralToAlly>("neutralToAlly");
    r.add<AllayManager>("AllayManager");
    r.add<HintPanel>("HintPanel");
    r.add<HerdMark>("HerdMark");
}

}  // namespace bl
