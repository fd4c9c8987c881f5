/*
 * Draws one notification and counts down its life in the same call, then takes it off the panel's
 * list and destroys its object.
 */
#include "services/AdvertisementsNotification.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "services/TemplateUsage.h"

namespace bl::Advertisements {

void AdvertisementsNotification::onGUI(ImmediateGui& gui) {
    lifeTime -= engine().time().deltaTime;
    Color white{1, 1, 1, std::clamp(lifeTime, 0.0f, 1.0f)};
    gui.backgroundColor = white;
    gui.color = white;
    // Rows are 35 apart for boxes 25 high, leaving gaps of 10: idNotification 2 sits at 80.
    gui.Box({180, static_cast<float>(idNotification * 35 + 10), 160, 25}, notificationInfo);
    if (lifeTime > 0) return;
    if (TemplateUsage* panel = templateUsage.get())
        std::erase_if(panel->notifications, [&](const Ref<GameObject>& o) { return o.get() == &gameObject(); });
    engine().destroy(gameObject());
}

}  // namespace bl::Advertisements
