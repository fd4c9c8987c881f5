#pragma once
// One notification box of the test panel: drawn fully opaque while more than a second of its
// ten is left, fading over its last second, then removed from the panel and the scene.

#include <string>

#include "platform/core/Ref.h"
#include "platform/ui/ImmediateGui.h"

namespace bl::Advertisements {

class TemplateUsage;

class AdvertisementsNotification : public GuiBehaviour {
public:
    Ref<TemplateUsage> templateUsage;
    std::string notificationInfo;
    float lifeTime = 1;  // seconds left, and the box's opacity
    int idNotification = 0;

    template <class T> static void describe(T& t) {
        t.field("notificationInfo", &AdvertisementsNotification::notificationInfo)
            .field("lifeTime", &AdvertisementsNotification::lifeTime)
            .field("idNotification", &AdvertisementsNotification::idNotification);
    }

    void onGUI(ImmediateGui& gui) override;
};

}  // namespace bl::Advertisements
