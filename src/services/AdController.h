#pragma once
// The one advert controller: counts real time since the last interstitial ("video") and shows
// one when the interval is over and the service has a video ready (it stays due until then),
// and asks for rewarded videos ("rewardedVideo") on behalf of reward buttons. It survives scene
// changes once initialized and takes its per-frame call from the TimeManager while active.
// The advertising service is the AdvertisingService on the same object; without one, the
// local stand-in is added.

#include <functional>
#include <string>

#include "platform/core/Ref.h"
#include "services/AdvertisingService.h"
#include "services/IUpdatable.h"
#include "services/LifetimeComponent.h"

namespace bl::Advertisements {

class AdController : public LifetimeManagement::LifetimeComponent, public TimeManagement::IUpdatable {
public:
    static constexpr const char* VideoAd = "video";
    static constexpr const char* RewardedVideoAd = "rewardedVideo";
    static constexpr bool TestMode = false;

    bool isAvalible = false;  // an interstitial is due; the counter stands still
    float cooldown = 0;       // real seconds since the last interstitial
    int cooldownTime = 180;   // seconds between interstitials
    // Counts for the run's report.
    int interstitialsShown = 0;
    int rewardedFinished = 0;

    template <class T> static void describe(T& t) {
        t.field("isAvalible", &AdController::isAvalible)
            .field("cooldown", &AdController::cooldown)
            .field("cooldownTime", &AdController::cooldownTime)
            .template property<int>("interstitialsShown", [](const AdController& c) { return c.interstitialsShown; })
            .template property<int>("rewardedFinished", [](const AdController& c) { return c.rewardedFinished; })
            .method("ShowAdNow", &AdController::ShowAdNow);
    }

    // The one controller; made on an object named "AdController" when there is none.
    static AdController* Instance();
    // The controller if there is one; never makes one.
    static AdController* Existing() { return _instance.get(); }
    static std::string StoreId();
    // Shows an interstitial when one is due and the service has a video ready.
    static void ShowAd();
    // Shows a rewarded video when one is ready; `callback` then receives its result. A request
    // made while another is pending takes over its result.
    static void ShowRewardedAd(std::function<void(ShowResult)> callback);
    // A button's way to ShowAd.
    void ShowAdNow() { ShowAd(); }

    void OnUpdate() override;
    void onEnable() override;
    void onDisable() override;

protected:
    void Construct() override;
    void Initialize() override;

private:
    AdvertisingService* service();
    void HandleShowResult(ShowResult result);

    static inline Ref<AdController> _instance;
    std::function<void(ShowResult)> cachedCallback;
};

}  // namespace bl::Advertisements
