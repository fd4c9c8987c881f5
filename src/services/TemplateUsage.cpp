/*
 * Draws a small button panel and keeps the list of notification objects that its first button
 * grows. Each GUI call handles the clicks, drops notifications whose object is gone, then
 * renumbers the rest by list position.
 */
#include "services/TemplateUsage.h"

#include "platform/core/Engine.h"
#include "services/AdController.h"
#include "services/AdvertisementsNotification.h"
#include "services/RewardButton.h"

namespace bl::Advertisements {

void TemplateUsage::onGUI(ImmediateGui& gui) {
    gui.Box({10, 10, 160, 90}, "Advertisement");
    if (gui.Button({20, 40, 145, 20}, "Show ADS")) {
        AdController::ShowAd();
        CreateNotification("Simple ADS Viedo");
    }
    if (gui.Button({20, 70, 145, 20}, "Show Rewarded Video"))
        if (RewardButton* b = rewardButton.get()) b->ShowRewardedVideo();
    // Must run before the loop below, which dereferences each entry without a check.
    std::erase_if(notifications, [](const Ref<GameObject>& o) { return !o.get(); });
    for (size_t i = 0; i < notifications.size(); ++i)
        if (auto* n = notifications[i]->getComponent<AdvertisementsNotification>())
            n->idNotification = static_cast<int>(i);
}

void TemplateUsage::CreateNotification(std::string text) {
    GameObject& o = engine().createObject("Notification");
    auto& n = o.addComponent<AdvertisementsNotification>();
    n.notificationInfo = std::move(text);
    n.templateUsage = this;
    n.lifeTime = 10;
    // The size before the append is the new entry's index: with two in the list, it gets 2.
    n.idNotification = static_cast<int>(notifications.size());
    notifications.emplace_back(&o);
}

}  // namespace bl::Advertisements
