/*
 * Asks for a rewarded advert and holds the button through a Ref meanwhile, so a result that comes
 * after the button is gone is dropped.
 */
#include "services/RewardButton.h"

#include "services/AdController.h"

namespace bl::Advertisements {

void RewardButton::ShowRewardedVideo() {
    Ref<RewardButton> self(this);
    AdController::ShowRewardedAd([self](ShowResult r) {
        if (RewardButton* live = self.get()) live->HandleShowResult(r);
    });
}

void RewardButton::HandleShowResult(ShowResult result) {
    if (result == ShowResult::Finished && !onSuccess.empty()) runActions(onSuccess, *this);
}

}  // namespace bl::Advertisements
