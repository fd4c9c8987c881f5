/*
 * Runs two kinds of video through one service. Interstitials are driven by OnUpdate, which counts
 * up to cooldownTime and then calls ShowAd until a video is ready. Rewarded videos start on
 * request, and their result returns through HandleShowResult to the single stored callback. The
 * static entry points work on the registered instance, whichever object called them.
 */
#include "services/AdController.h"

#include "platform/core/Engine.h"
#include "services/AdManager.h"
#include "services/LocalAdService.h"
#include "services/UpdatableExtensions.h"

namespace bl::Advertisements {

AdController* AdController::Instance() { return lazyInstance(_instance, "AdController"); }

std::string AdController::StoreId() { return AdManager::GetStoreId(); }

// The first controller to get here registers itself; a later one finds it in _instance and
// destroys only its own component, not the object it sits on.
void AdController::Construct() {
    LifetimeComponent::Construct();
    if (AdController* other = _instance.get(); other && other != this) {
        engine().destroy(*this);
        return;
    }
    // What Instance would find: this one, so that a later copy in another scene steps aside.
    _instance = this;
}

void AdController::Initialize() {
    LifetimeComponent::Initialize();
    engine().markSurvivesSceneChange(gameObject());
    service()->Initialize(StoreId(), TestMode);
    // A head start for the first interstitial: with cooldownTime at 180 it falls due after 110
    // seconds instead of 180.
    cooldown = 70;
}

// A service added here is found by getComponent on the next call, so no second one is added.
AdvertisingService* AdController::service() {
    AdvertisingService* s = getComponent<AdvertisingService>();
    if (!s) s = &gameObject().addComponent<LocalAdService>();
    return s;
}

void AdController::onEnable() { TimeManagement::UpdatableExtensions::EnableUpdates(this); }
void AdController::onDisable() { TimeManagement::UpdatableExtensions::DisableUpdates(this); }

void AdController::OnUpdate() {
    if (isBeingRemoved()) return;
    // A due interstitial waits for a ready video; nothing else in the game asks again.
    if (isAvalible) return ShowAd();
    // Unscaled time keeps the count going while the game is paused with time scale 0.
    cooldown += engine().time().unscaledDeltaTime;
    if (cooldown >= static_cast<float>(cooldownTime)) {
        cooldown = 0;
        isAvalible = true;
        ShowAd();
    }
}

void AdController::ShowAd() {
    AdController* c = Instance();
    if (!c) return;
    AdvertisingService* s = c->service();
    if (!s->IsReady(VideoAd) || !c->isAvalible) return;
    c->cooldown = 0;
    c->isAvalible = false;
    PlacementContent* content = s->GetPlacementContent(VideoAd);
    if (!content || !content->showable) return;
    ++c->interstitialsShown;
    s->Show(*content, {});
}

void AdController::ShowRewardedAd(std::function<void(ShowResult)> callback) {
    AdController* c = Instance();
    if (!c) return;
    AdvertisingService* s = c->service();
    if (!s->IsReady(RewardedVideoAd)) return;
    c->cachedCallback = std::move(callback);
    PlacementContent* content = s->GetPlacementContent(RewardedVideoAd);
    if (!content || !content->showable) return;
    // The video may outlast the controller, so the callback holds a Ref and drops the result if
    // the controller is gone.
    Ref<AdController> self(c);
    s->Show(*content, [self](ShowResult r) {
        if (AdController* live = self.get()) live->HandleShowResult(r);
    });
}

// Failed and Skipped reach the callback too, so the caller must check for Finished before granting
// a reward.
void AdController::HandleShowResult(ShowResult result) {
    switch (result) {
        case ShowResult::Failed: engine().log().error("Video failed to show"); break;
        case ShowResult::Skipped: engine().log().warning("The player skipped the video - DO NOT REWARD!"); break;
        case ShowResult::Finished: ++rewardedFinished; break;
    }
    // Cleared before the call, so that a caller who asks for the next video at once keeps it.
    auto callback = std::move(cachedCallback);
    cachedCallback = nullptr;
    if (callback) callback(result);
}

}  // namespace bl::Advertisements
