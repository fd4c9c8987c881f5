#include <gtest/gtest.h>

#include "GameSession.h"

using namespace e2e;
using nlohmann::json;

namespace {

// The adverts scene: a rewarded video asked for at 3.5 s plays its 6 s to the end and pays 100
// coins; the interstitial comes 10 s after the start (an 80 s interval from a counter at 70) and
// pauses the game while it plays.
TEST(AdvertsRun, ARewardedVideoPaysItsCoinsAndAnInterstitialComesAtItsInterval) {
    Scratch s;
    s.write("play.input", "3.5 click btnShowRewardedVideo\n");
    std::string base = std::string("--headless --assets ") + BIRDLANDS_SOURCE_ASSETS + " --scene adverts --report - --save-dir " +
                       (s / "save").string() + " --input " + (s / "play.input").string();
    auto before = runGame(base + " --seconds 9.9", s);
    ASSERT_EQ(before.exitCode, 0) << before.err;
    json early = json::parse(before.out);
    EXPECT_EQ(early["ads"]["interstitialsShown"], 0);
    EXPECT_EQ(early["ads"]["rewardedFinished"], 1);
    EXPECT_EQ(early["progress"]["coins"], 100);

    auto after = runGame(base + " --seconds 12", s);
    ASSERT_EQ(after.exitCode, 0) << after.err;
    json late = json::parse(after.out);
    EXPECT_EQ(late["ads"]["interstitialsShown"], 1);
    EXPECT_EQ(late["timeScale"], 0) << "the interstitial pauses the game while it plays";
    EXPECT_EQ(late["progress"]["coins"], 200) << "the first run's coins were saved, and a second video paid";
    EXPECT_EQ(storedInt(s / "save", "xpCurrency"), 200);
}

// A player watches a video from the menu, starts level 1, opens the shop and watches another
// there: each pays 100 coins into the store, and the shop stays open, the game still under it.
TEST(AdvertsRun, TheMenusAndTheShopsRewardButtonsEachPayTheirCoinsIntoTheStore) {
    Scratch s;
    s.write("play.input",
            "3.5 click btnShowRewardedVideo\n"
            "10 click btnLevels\n10.2 click btnLoadLevel_1\n10.5 click btnOpenShop_UpdateAll\n"
            "14 click btnShowRewardedVideo\n");
    auto r = runGame(std::string("--headless --assets ") + BIRDLANDS_SOURCE_ASSETS +
                         " --scene menu --seconds 21 --report - --probe screenShop/UiRect.order --save-dir " +
                         (s / "save").string() + " --input " + (s / "play.input").string(),
                     s);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    json report = json::parse(r.out);
    EXPECT_EQ(report["scene"], "game");
    EXPECT_EQ(report["ads"]["rewardedFinished"], 2);
    EXPECT_EQ(report["progress"]["coins"], 200) << "the menu's coins came into the level";
    EXPECT_EQ(storedInt(s / "save", "xpCurrency"), 200);
    EXPECT_EQ(report["probes"]["screenShop/UiRect.order"], 10) << "the shop is still open";
    EXPECT_EQ(report["timeScale"], 0);
}

// The menu is the first scene: its advert controller then survives into the game.
TEST(AdvertsRun, TheFirstSceneBringsTheAdvertController) {
    Scratch s;
    auto r = runGame(std::string("--headless --assets ") + BIRDLANDS_SOURCE_ASSETS +
                         " --scene menu --seconds 0.5 --report - --save-dir " + (s / "save").string(),
                     s);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    json report = json::parse(r.out);
    EXPECT_EQ(report["ads"]["interstitialsShown"], 0);
}

}  // namespace
