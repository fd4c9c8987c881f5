/*
 * Checks that GameManager::CheckTime lowers an advert cooldown above 45 to 45, leaves others alone
 * and does not create a controller when there is none.
 */
#include <gtest/gtest.h>

#include "flow/GameManager.h"
#include "platform/core/Engine.h"
#include "services/AdController.h"
#include "services/AdvertisingService.h"

using namespace bl;

namespace {

// A service that is never ready and has no content, so the controller has one beside it without
// any video starting.
struct NoVideos : Advertisements::AdvertisingService {
    void Initialize(const std::string&, bool) override {}
    bool IsReady(const std::string&) const override { return false; }
    Advertisements::PlacementContent* GetPlacementContent(const std::string&) override { return nullptr; }
    void Show(Advertisements::PlacementContent&, Finished) override {}
};

TEST(CheckTime, CapsTheAdvertCooldownAtFortyFive) {
    Engine engine;
    GameManager& gm = engine.createObject("GameManager").addComponent<GameManager>();
    gm.CheckTime();  // no advert controller: nothing to cap, none made
    EXPECT_EQ(Advertisements::AdController::Existing(), nullptr);
    GameObject& o = engine.createObject("Adverts");
    o.addComponent<NoVideos>();
    auto& ads = o.addComponent<Advertisements::AdController>();
    // One value above the limit, one below and one exactly on it.
    for (auto [before, after] : {std::pair{50.0f, 45.0f}, {30.0f, 30.0f}, {45.0f, 45.0f}}) {
        ads.cooldown = before;
        gm.CheckTime();
        EXPECT_EQ(ads.cooldown, after) << before;
    }
}

}  // namespace
