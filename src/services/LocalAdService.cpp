/*
 * Simulates adverts with a ready time per placement and an on-screen player. Initialize sets the
 * first ready times, IsReady compares them with the clock, and Show moves the time on and hands
 * the caller's callback to the screen.
 */
#include "services/LocalAdService.h"

#include "platform/core/Engine.h"
#include "services/AdScreen.h"

namespace bl::Advertisements {

double LocalAdService::now() const { return engine().time().realtimeSinceStartup; }

const LocalPlacement* LocalAdService::placement(const std::string& id) const {
    for (const LocalPlacement& p : placements)
        if (p.placementId == id) return &p;
    return nullptr;
}

// The test mode argument is ignored. An empty id leaves the service uninitialized, so IsReady
// stays false and Show reports Failed.
void LocalAdService::Initialize(const std::string& id, bool) {
    gameId = id;
    initialized = !id.empty();
    if (!initialized) {
        engine().log().error("Advertising: no game id in Services/AdInfo, no adverts will show");
        return;
    }
    for (const LocalPlacement& p : placements) readyAt[p.placementId] = now() + p.readyDelay;
}

bool LocalAdService::IsReady(const std::string& id) const {
    // A video on screen makes every placement unready, not just its own.
    if (!initialized || playing.get() || !placement(id)) return false;
    auto it = readyAt.find(id);
    return it != readyAt.end() && now() >= it->second;
}

PlacementContent* LocalAdService::GetPlacementContent(const std::string& id) {
    if (!placement(id)) return nullptr;
    // Content is made on the first request and kept, so later requests for the same id return the
    // same pointer.
    auto& content = contents[id];
    if (!content) content = std::make_unique<PlacementContent>(PlacementContent{id, true});
    return content.get();
}

void LocalAdService::Show(PlacementContent& content, Finished finished) {
    auto fail = [&] {
        if (finished) finished(ShowResult::Failed);
    };
    const LocalPlacement* p = placement(content.placementId);
    if (!initialized || !p || p->fails) return fail();
    // The next ready time counts from the start of the showing: at 20 s with length 5 and delay 3
    // it is 28 s, even if the player skips.
    readyAt[p->placementId] = now() + p->length + p->readyDelay;
    GameObject* object = engine().instantiate(screenTemplate);
    AdScreen* screen = object ? object->getComponent<AdScreen>() : nullptr;
    if (!screen) {
        if (object) engine().destroy(*object);
        return fail();
    }
    // An advert that is playing outlasts a scene change under it.
    engine().markSurvivesSceneChange(*object);
    playing = screen;
    bool rewarded = p->placementId == "rewardedVideo";
    screen->Play(rewarded ? "REWARDED VIDEO" : "ADVERTISEMENT", gameId, p->length, p->skipAfter,
                 [finished](ShowResult r) {
                     // The callback is captured by value because it can run after Show has
                     // returned.
                     if (finished) finished(r);
                 });
}

}  // namespace bl::Advertisements
