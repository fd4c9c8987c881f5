#pragma once
// A developer's test panel on the immediate-mode overlay: a box "Advertisement" with "Show ADS"
// and "Show Rewarded Video", and a column of fading notification boxes beside it.

#include <string>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/ui/ImmediateGui.h"

namespace bl::Advertisements {

class RewardButton;

class TemplateUsage : public GuiBehaviour {
public:
    Ref<RewardButton> rewardButton;
    std::vector<Ref<GameObject>> notifications;

    template <class T> static void describe(T& t) {
        t.field("rewardButton", &TemplateUsage::rewardButton)
            .template property<int>("notificationCount", [](const TemplateUsage& u) { return static_cast<int>(u.notifications.size()); })
            .method("CreateNotification", &TemplateUsage::CreateNotification);
    }

    void onGUI(ImmediateGui& gui) override;
    void CreateNotification(std::string text);
};

}  // namespace bl::Advertisements
