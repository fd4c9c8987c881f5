/*
 * Tests of advert scheduling, rewarded videos and the notification panel, run on a real Engine
 * with simulated frames. The fixture puts a controller next to a fake service that keeps the
 * result callbacks, so a test decides when a video is ready and which result comes back. Time
 * passes in ticks of 1/40 s, so the counter's values follow from the number of frames. A derived
 * fixture swaps the fake for LocalAdService, whose own delays, lengths and skip times then drive
 * the results. The last test draws into a GUI that records boxes and opacity instead of painting
 * them.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/content/ContentFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Widgets.h"
#include "services/AdController.h"
#include "services/AdManager.h"
#include "services/AdScreen.h"
#include "services/AdvertisementsNotification.h"
#include "services/LocalAdService.h"
#include "services/RewardButton.h"
#include "services/ServicesComponents.h"
#include "services/TemplateUsage.h"

using namespace bl;
using namespace bl::Advertisements;

namespace {

// A service whose readiness the test sets and whose results the test delivers.
struct FakeService : AdvertisingService {
    std::map<std::string, bool> ready{{"video", true}, {"rewardedVideo", true}};
    std::vector<std::string> shown;
    // Result callbacks in the order of the Show calls, so index i belongs to shown[i]. Entries
    // stay after delivery, which keeps earlier indexes valid.
    std::vector<Finished> pending;
    std::string gameId = "none";
    PlacementContent video{"video", true}, rewarded{"rewardedVideo", true};

    void Initialize(const std::string& id, bool) override { gameId = id; }
    bool IsReady(const std::string& p) const override { return ready.at(p); }
    PlacementContent* GetPlacementContent(const std::string& p) override { return p == "video" ? &video : &rewarded; }
    void Show(PlacementContent& c, Finished f) override {
        shown.push_back(c.placementId);
        pending.push_back(std::move(f));
    }
    // Delivers a result for the i-th Show, which must have happened already. A Show that came with
    // an empty callback is passed over.
    void finish(size_t i, ShowResult r) {
        if (pending[i]) pending[i](r);
    }
};

struct AdvertsTest : ::testing::Test {
    test::TempDir assets;
    ComponentRegistry registry;
    Engine engine;
    AdController* ads = nullptr;
    FakeService* service = nullptr;

    AdvertsTest() {
        registerPlatformComponents(registry);
        registerServicesComponents(registry);
        assets.write("resources/Services/AdInfo.json",
                     R"({"name": "AdInfo", "components": [{"type": "AdInfo", "GooglePlayID": "777"}]})");
        engine.setContent(std::make_unique<JsonContent>(assets.path(), registry));
    }
    // A controller on an object with the fake service, through its first frame.
    void build(int cooldownTime) {
        // The object is held so that cooldownTime is in place before the controller's first frame;
        // with build(70) that frame already decides whether a video is due.
        GameObject& o = engine.createHeldObject("Adverts");
        service = &o.addComponent<FakeService>();
        ads = &o.addComponent<AdController>();
        ads->cooldownTime = cooldownTime;
        engine.release(o);
        frame();
    }
    void frame(double real = 0.025) { engine.tick(real); }
    // Rounds to whole frames: 2.1 s gives 84 and 1.1 s gives 44. Adding 0.5 before the cast keeps
    // a product just below a whole number from losing a frame.
    void seconds(double s) {
        for (int i = 0; i < static_cast<int>(s * 40 + 0.5); ++i) frame();
    }
    std::string lastLog(LogLevel level) {
        for (auto it = engine.log().lines().rbegin(); it != engine.log().lines().rend(); ++it)
            if (it->level == level) return it->text;
        return "";
    }
};

TEST_F(AdvertsTest, InitializationStartsTheServiceWithTheAssetsGameIdAndTheCounterAtSeventy) {
    build(1000);
    EXPECT_EQ(service->gameId, "777");
    EXPECT_NEAR(ads->cooldown, 70.025, 0.01);
    EXPECT_EQ(AdController::Instance(), ads);
    EXPECT_TRUE(engine.find("Adverts")->survivesSceneChange());
}

TEST_F(AdvertsTest, AnIntervalAtOrBelowSeventyMakesTheFirstFrameShowAnInterstitial) {
    // 70 plus the first frame's 0.025 already passes an interval of 70, so the show falls into
    // build itself.
    build(70);
    EXPECT_EQ(service->shown, std::vector<std::string>{"video"});
    EXPECT_EQ(ads->interstitialsShown, 1);
    EXPECT_FALSE(ads->isAvalible);
    EXPECT_NEAR(ads->cooldown, 0, 0.03) << "the count restarts at the show";
}

TEST_F(AdvertsTest, ADueInterstitialWaitsForAReadyVideoWithItsCounterStill) {
    build(75);
    service->ready["video"] = false;
    // The counter leaves build at 70.025 and needs a little under 5 s to reach 75, so these 200
    // frames end just after the interstitial falls due.
    seconds(5);
    EXPECT_TRUE(ads->isAvalible);
    EXPECT_EQ(ads->cooldown, 0);
    seconds(1);
    EXPECT_EQ(ads->cooldown, 0) << "the counter stands still while due";
    EXPECT_TRUE(service->shown.empty());
    service->ready["video"] = true;
    AdController::ShowAd();
    EXPECT_EQ(service->shown, std::vector<std::string>{"video"});
    EXPECT_FALSE(ads->isAvalible);
    seconds(1);
    EXPECT_NEAR(ads->cooldown, 1, 0.03);
}

TEST_F(AdvertsTest, ADueInterstitialIsShownAtTheFirstFrameAVideoIsReady) {
    build(75);
    service->ready["video"] = false;
    // Due after about 5 s, then a further second of waiting. No ShowAd call follows: the
    // controller's own frame must notice that a video is ready.
    seconds(6);
    service->ready["video"] = true;
    frame();
    EXPECT_EQ(service->shown, std::vector<std::string>{"video"});
}

TEST_F(AdvertsTest, TheCounterRunsOnRealTimeWhileTheGameIsPaused) {
    build(1000);
    engine.setTimeScale(0);
    float before = ads->cooldown;
    seconds(2);
    EXPECT_NEAR(ads->cooldown - before, 2, 0.03);
}

TEST_F(AdvertsTest, ShowAdWithoutADueInterstitialOrWithoutAVideoDoesNothing) {
    build(1000);
    // Three gates are closed in turn: nothing due, no video ready, and a ready video whose content
    // is not showable. isAvalible is set by hand to save waiting for the counter.
    AdController::ShowAd();
    EXPECT_TRUE(service->shown.empty());
    ads->isAvalible = true;
    service->ready["video"] = false;
    AdController::ShowAd();
    EXPECT_TRUE(service->shown.empty());
    service->ready["video"] = true;
    service->video.showable = false;
    AdController::ShowAd();
    EXPECT_TRUE(service->shown.empty());
    EXPECT_FALSE(ads->isAvalible) << "the state changes before the content is looked at";
    // The counter stood near 70 after build, so 0 shows that this attempt restarted it although
    // nothing was shown.
    EXPECT_EQ(ads->cooldown, 0);
}

TEST_F(AdvertsTest, RewardedResultsAreLoggedAndPassedOnOnce) {
    build(1000);
    struct Case {
        ShowResult result;
        LogLevel level;
        const char* line;
    };
    const Case cases[] = {
        {ShowResult::Failed, LogLevel::Error, "Video failed to show"},
        {ShowResult::Skipped, LogLevel::Warning, "The player skipped the video - DO NOT REWARD!"},
        {ShowResult::Finished, LogLevel::Info, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.result));
        std::vector<ShowResult> got;
        int linesBefore = engine.log().count(LogLevel::Error) + engine.log().count(LogLevel::Warning);
        AdController::ShowRewardedAd([&](ShowResult r) { got.push_back(r); });
        service->finish(service->pending.size() - 1, c.result);
        EXPECT_EQ(got, std::vector<ShowResult>{c.result});
        // A finished video has no log line of its own, so that case checks instead that the number
        // of errors and warnings stayed the same.
        if (*c.line) EXPECT_EQ(lastLog(c.level), c.line);
        else EXPECT_EQ(engine.log().count(LogLevel::Error) + engine.log().count(LogLevel::Warning), linesBefore);
    }
    EXPECT_EQ(ads->rewardedFinished, 1);
}

TEST_F(AdvertsTest, ASecondRewardedRequestTakesOverTheResultAndALaterOneGoesToNobody) {
    build(1000);
    std::vector<std::string> got;
    AdController::ShowRewardedAd([&](ShowResult) { got.push_back("first"); });
    AdController::ShowRewardedAd([&](ShowResult) { got.push_back("second"); });
    // Both shows report back, yet one call is heard, and it is the second request's: it replaces
    // the callback of the first, and the one kept is used up by a single result.
    service->finish(0, ShowResult::Finished);
    service->finish(1, ShowResult::Finished);
    EXPECT_EQ(got, std::vector<std::string>{"second"});
    service->ready["rewardedVideo"] = false;
    AdController::ShowRewardedAd([&](ShowResult) { got.push_back("not ready"); });
    EXPECT_EQ(service->pending.size(), 2u) << "no video ready: nothing is shown and no result comes";
}

TEST_F(AdvertsTest, ARewardButtonPaysOnlyForAFinishedVideo) {
    build(1000);
    GameObject& b = engine.createObject("btnShowRewardedVideo");
    auto& reward = b.addComponent<RewardButton>();
    GameObject& target = engine.createObject("Target");
    // The success action activates the target, so an inactive target means that nothing was paid.
    // Skipped and Failed run first, because a payment would leave the target active.
    target.setActive(false);
    reward.onSuccess = {ButtonAction{&target, "", {}, true}};
    for (ShowResult r : {ShowResult::Skipped, ShowResult::Failed}) {
        reward.ShowRewardedVideo();
        service->finish(service->pending.size() - 1, r);
        EXPECT_FALSE(target.activeSelf());
    }
    reward.ShowRewardedVideo();
    service->finish(service->pending.size() - 1, ShowResult::Finished);
    EXPECT_TRUE(target.activeSelf());
}

TEST_F(AdvertsTest, ACopyInALaterSceneStepsAsideAndTheFirstSurvives) {
    assets.write("scenes/next.json", R"({"objects": [{"name": "Adverts2", "components": [{"type": "AdController"}, {"type": "AdManager"}]}]})");
    build(1000);
    AdManager* manager = AdManager::Instance();  // made on demand when the controller asked for the game id
    engine.loadSceneNow("next");
    // Two frames let the copies start and their removal take effect. Comparing pointers proves
    // that the first instances stayed, not just that one of each is left.
    frame();
    frame();
    EXPECT_EQ(engine.findObjectsOfType<AdController>(), std::vector<AdController*>{ads});
    EXPECT_EQ(engine.findObjectsOfType<AdManager>(), std::vector<AdManager*>{manager});
}

TEST_F(AdvertsTest, AManagerMadeOnDemandTakesTheGameIdFromTheContentAsset) {
    EXPECT_EQ(AdManager::GetStoreId(), "777");
    // The asset is rewritten without the id, so a second read could not return 777.
    assets.write("resources/Services/AdInfo.json", R"({"name": "AdInfo"})");
    EXPECT_EQ(AdManager::GetStoreId(), "777") << "read once";
}

// --- the local stand-in ------------------------------------------------------------------------

struct LocalServiceTest : AdvertsTest {
    LocalAdService* local = nullptr;
    // The screen asset is written before a video can be shown, and the placements are replaced
    // while the object is still held, so the service starts with these times.
    void SetUp() override {
        assets.write("resources/Services/AdScreen.json", R"({"name": "AdScreen", "components": [
            {"type": "AdScreen", "countdown": "countdown", "skipButton": "btnSkip"}],
            "children": [{"name": "countdown", "components": [{"type": "Text"}]},
                         {"name": "btnSkip", "active": false, "components": [{"type": "Button", "onClick": [{"target": ".", "call": "AdScreen.Skip"}]}]}]})");
        GameObject& o = engine.createHeldObject("Adverts");
        ads = &o.addComponent<AdController>();
        ads->cooldownTime = 1000;
        local = &o.addComponent<LocalAdService>();
        // As the tests below use them: video is ready after 2 s, lasts 5 s and can be skipped
        // after 2 s; rewardedVideo is ready after 1 s, lasts 4 s and, with -1, cannot be skipped.
        local->placements = {{"video", 2, 5, 2, false}, {"rewardedVideo", 1, 4, -1, false}};
        engine.release(o);
        frame();
    }
};

TEST_F(LocalServiceTest, VideosAreReadyAfterTheirDelayAndAShownOneCoversAndPausesTheGame) {
    EXPECT_FALSE(local->IsReady("video"));
    seconds(2.1);
    EXPECT_TRUE(local->IsReady("video"));
    ads->isAvalible = true;
    AdController::ShowAd();
    ASSERT_NE(local->screen(), nullptr);
    EXPECT_EQ(engine.time().timeScale, 0) << "the game is paused under the video";
    EXPECT_FALSE(local->IsReady("rewardedVideo")) << "one video at a time";
    EXPECT_FALSE(clickButton(engine, "btnSkip")) << "not skippable in its first two seconds";
    // The screen counts on while the game is paused. After 2.1 of 5 s about 2.9 s are left, shown
    // as 3, and the skip time of 2 s is over.
    seconds(2.1);
    EXPECT_NE(engine.find("countdown"), nullptr);
    EXPECT_EQ(engine.find("countdown")->getComponent<Text>()->text, "Ends in 3 s");
    EXPECT_TRUE(clickButton(engine, "btnSkip"));
    frame();
    EXPECT_EQ(local->screen(), nullptr);
    EXPECT_EQ(engine.time().timeScale, 1);
}

TEST_F(LocalServiceTest, ARewardedVideoFinishesAfterItsLengthAndAFailingPlacementFails) {
    seconds(1.1);
    std::vector<ShowResult> got;
    AdController::ShowRewardedAd([&](ShowResult r) { got.push_back(r); });
    seconds(2);
    EXPECT_FALSE(clickButton(engine, "btnSkip")) << "a placement that never allows skipping has no skip";
    seconds(2.1);
    EXPECT_EQ(got, std::vector<ShowResult>{ShowResult::Finished});
    EXPECT_EQ(ads->rewardedFinished, 1);
    local->placements[1].fails = true;
    seconds(1.1);
    AdController::ShowRewardedAd([&](ShowResult r) { got.push_back(r); });
    // Checked with no frame in between: a failing placement reports within the call.
    EXPECT_EQ(got.back(), ShowResult::Failed);
    EXPECT_EQ(lastLog(LogLevel::Error), "Video failed to show");
}

// --- the test panel ------------------------------------------------------------------------------

struct RecordingGui : ImmediateGui {
    std::vector<std::pair<ScreenRect, std::string>> boxes;
    // Filled together with boxes, so alphas[i] is the opacity of boxes[i].
    std::vector<float> alphas;
    std::string press;  // the label of the button to click
    void Box(const ScreenRect& r, std::string_view text) override {
        boxes.emplace_back(r, std::string(text));
        alphas.push_back(color.a);
    }
    bool Button(const ScreenRect&, std::string_view text) override { return text == press; }
};

TEST_F(AdvertsTest, NotificationsFadeInTheirLastSecondAndTheRowsBelowMoveUp) {
    build(1000);
    auto& panel = engine.createObject("panel").addComponent<TemplateUsage>();
    // Draws the panel first and the notifications after it, so index 0 is the panel and index 1
    // the first notification found. Objects already being removed are left out, as their box would
    // still be counted.
    auto draw = [&] {
        RecordingGui gui;
        panel.onGUI(gui);
        for (GameObject* o : engine.allObjects())
            if (auto* n = o->getComponent<AdvertisementsNotification>(); n && !o->isBeingRemoved()) n->onGUI(gui);
        return gui;
    };
    RecordingGui press;
    press.press = "Show ADS";
    panel.onGUI(press);
    EXPECT_EQ(panel.notifications.size(), 1u);
    // The first notification is 4 s old when the second appears and 9 s old after the next 200
    // frames. It is still opaque there and fades from the following frame, which fits a life of 10
    // s.
    for (int i = 0; i < 4 * 40; ++i) {
        frame();
        draw();
    }
    panel.CreateNotification("second");
    for (int i = 0; i < 5 * 40; ++i) {
        frame();
        RecordingGui gui = draw();
        ASSERT_GE(gui.alphas.size(), 2u);
        EXPECT_EQ(gui.alphas[1], 1) << "opaque while more than a second is left";
    }
    frame();
    RecordingGui fading = draw();
    EXPECT_LT(fading.alphas[1], 1);
    EXPECT_EQ(fading.boxes[1].second, "Simple ADS Viedo");
    // These 40 frames bring the first notification to 10.025 s, past its end, while the second is
    // about 6 s old.
    for (int i = 0; i < 40; ++i) {
        frame();
        draw();
    }
    RecordingGui after = draw();
    ASSERT_EQ(after.boxes.size(), 2u) << "the panel and the second box";
    EXPECT_EQ(after.boxes[1].second, "second");
    EXPECT_EQ(after.boxes[1].first.y, 10) << "moved up one row";
}

}  // namespace
