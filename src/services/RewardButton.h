#pragma once
// On an interface button: asks for a rewarded video and runs `onSuccess` only when the video was
// watched to its end. A skipped or failed video pays nothing.

#include <vector>

#include "platform/core/Component.h"
#include "platform/ui/Button.h"
#include "platform/ui/Widgets.h"
#include "services/AdvertisingService.h"

namespace bl::Advertisements {

class RewardButton : public Component {
public:
    std::vector<ButtonAction> onSuccess;  // designer-bound, e.g. GameManager.GetMoneyReward

    template <class T> static void describe(T& t) {
        t.field("onSuccess", &RewardButton::onSuccess)
            .method("ShowRewardedVideo", &RewardButton::ShowRewardedVideo)
            .check(&RewardButton::checkContent);
    }
    static void checkContent(const RewardButton& b, ContentCheck& k) { checkActions(b.onSuccess, "onSuccess", k); }

    void ShowRewardedVideo();
    void HandleShowResult(ShowResult result);
};

}  // namespace bl::Advertisements
