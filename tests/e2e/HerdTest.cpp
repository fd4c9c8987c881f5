#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "GameSession.h"
#include "SkipOrFail.h"

using namespace e2e;
using nlohmann::json;

namespace {

// A horse of the meadow herd grazes beside the bird's start: the bird taps RECRUIT at once.
const char* kRecruit = "0.2 click btnSaveTutor\n1 click btnGetAlly\n";
// The bird turns round to the herd's start point, where its saved ally waits.
const char* kLookBack = "0.2 click btnSaveTutor\n0 axis Horizontal 1\n1.5 axis Horizontal 0\n";

json headless(const Scratch& s, double seconds, const std::string& input = "") {
    Session session;
    session.save = s / "save";
    session.script = input;
    session.args = "--seconds " + std::to_string(seconds);
    Played p = play(s, "play", session);
    EXPECT_EQ(p.result.exitCode, 0) << p.result.err;
    return p.report;
}

TEST(HerdRun, ARecruitIsKeptAndTheNextRunRebuildsTheHerdAtTheStart) {
    Scratch s;
    seedStore(s / "save", {{"allyAmount", 1}, {"tutor", 1}});
    json first = headless(s, 2, kRecruit);
    EXPECT_EQ(first["progress"]["myAlly"], 1);
    EXPECT_EQ(first["progress"]["allyAmount"], 0);
    EXPECT_EQ(first["progress"]["childAmount"], 1);
    EXPECT_EQ(first["world"]["allies"], 1);
    EXPECT_EQ(first["world"]["neutral"], 10);

    json second = headless(s, 1);
    EXPECT_EQ(second["progress"]["myAlly"], 1);
    EXPECT_EQ(second["world"]["allies"], 1);
    EXPECT_EQ(second["world"]["neutral"], 10);
}

TEST(HerdRun, ASaveWithMoreAlliesThanTheSceneHoldsRebuildsWhatItCan) {
    Scratch s;
    seedStore(s / "save", {{"MyAlly", 40}, {"MyChildren", 2}, {"tutor", 1}});
    json run = headless(s, 2);
    EXPECT_EQ(run["world"]["neutral"], 0);
    EXPECT_EQ(run["world"]["allies"], 11 + 2);
}

// --- in a window ---------------------------------------------------------------------------------

Played windowed(const Scratch& s, double seconds, const std::string& input) {
    Session session;
    session.save = s / "save";
    session.script = input;
    session.args = "--seconds " + std::to_string(seconds);
    Played p = playInWindow(s, "shot", session);
    EXPECT_EQ(p.result.exitCode, 0) << p.result.err;
    return p;
}

// The recruit button's brown, and the glowing cyan of the mark over an ally.
bool recruitButton(int r, int g, int b) { return r > 100 && r < 150 && g > 75 && g < 110 && b > 25 && b < 65; }
// Blue is asked for above 220 and red below 90, which keeps white and grey parts of the picture
// from counting.
bool allyMark(int r, int g, int b) { return r < 90 && g > 180 && b > 220; }

TEST(HerdWindowed, TheRecruitButtonShowsNearTheHerdAndTheAllyFollowsTheBird) {
    if (!bl::test::haveTool("xvfb-run")) SKIP_OR_FAIL_FOR_MISSING("xvfb-run is not installed: no X server to open a window on");
    {
        Scratch s;
        seedStore(s / "save", {{"allyAmount", 1}, {"tutor", 1}});
        Played p = windowed(s, 0.9, "0.2 click btnSaveTutor\n");
        if (p.result.exitCode != 0) return;
        EXPECT_GT(p.picture.count(0.52, 0.86, 0.66, 0.98, recruitButton), 2000) << "RECRUIT bottom right";
    }
    Scratch s;
    seedStore(s / "save", {{"MyAlly", 1}, {"tutor", 1}});
    Played p = windowed(s, 3, kLookBack);
    if (p.result.exitCode != 0) return;
    EXPECT_GT(p.picture.count(0, 0.1, 1, 0.8, allyMark), 60) << "the marked ally walking up to the bird";
}

}  // namespace

namespace {

// The boss fight woken in front of the bird: the giant with its bar, and bees that sting. Frames of
// a fixed step, so the bees have flown to the bird by the end however busy the machine is.
TEST(BossWindowed, TheBossAndItsBeesFightTheBirdOnScreen) {
    if (!bl::test::haveTool("xvfb-run")) SKIP_OR_FAIL_FOR_MISSING("xvfb-run is not installed: no X server to open a window on");
    Scratch s;
    std::filesystem::copy(BIRDLANDS_SOURCE_ASSETS, s / "assets", std::filesystem::copy_options::recursive);
    auto scene = s / "assets/scenes/game.json";
    json game = json::parse(slurp(scene));
    for (json& o : game["objects"])
        if (o.value("name", "") == "BossArena") {
            o["children"][0]["active"] = true;
            o["children"][0]["position"] = {0, 0, 9};
            o["children"][0]["rotation"] = {0, 180, 0};
        }
    s.write("assets/scenes/game.json", game.dump());
    seedStore(s / "save", {{"tutor", 1}, {"Current_Mission", 3}});
    Session session;
    session.save = s / "save";
    session.script = "0.2 click btnSaveTutor\n0.5 click btnStatePlay\n";
    session.args = "--seconds 12 --fixed-step";
    session.assets = (s / "assets").string();
    Played p = playInWindow(s, "shot", session);
    ASSERT_EQ(p.result.exitCode, 0) << p.result.err;
    const json& report = p.report;
    EXPECT_EQ(report["state"], "Play");
    float health = report["player"]["health"].get<float>();
    EXPECT_LT(health, 100) << "the bees sting";
    EXPECT_GT(health, 0);
    // The boss's red bar floats high above the middle of the screen.
    auto bar = [](int red, int g, int b) { return red > 170 && g < 90 && b < 90; };
    EXPECT_GT(p.picture.count(0.4, 0.1, 0.6, 0.35, bar), 15);
}

}  // namespace

namespace {

bool markerRed(int r, int g, int b) { return r > 200 && g < 70 && b < 70; }
bool markerYellow(int r, int g, int b) { return r > 200 && g > 180 && b < 70; }
bool markerGreen(int r, int g, int b) { return g > 200 && r < 70 && b < 70; }

// Three animals 40 units from the bird's start with the spawners gone: an angry fox ahead, a calm
// rabbit on the left and a stone tagged as an animal, which has no bot behaviour, on the right.
// The dial keeps the bird's heading up.
TEST(RadarWindowed, TheRadarShowsRedYellowAndGreenMarkersWhereTheAnimalsAre) {
    if (!bl::test::haveTool("xvfb-run")) SKIP_OR_FAIL_FOR_MISSING("xvfb-run is not installed: no X server to open a window on");
    Scratch s;
    std::filesystem::copy(BIRDLANDS_SOURCE_ASSETS, s / "assets", std::filesystem::copy_options::recursive);
    auto scene = s / "assets/scenes/game.json";
    json game = json::parse(slurp(scene));
    for (json& o : game["objects"])
        if (o.value("name", "") == "Creatures") {
            json kept = json::array();
            for (json& c : o["children"])
                if (c.value("name", "") != "Spawners" && c.value("name", "") != "SpawnPoints") kept.push_back(c);
            o["children"] = kept;
        }
    game["objects"].push_back({{"template", "Bots/BotFox"}, {"position", {0, -25, 40}},
                               {"overrides", {{"BotController", {{"agressive", true}}}}}});
    game["objects"].push_back({{"template", "Bots/BotRabbit"}, {"position", {-40, -25, 0}}});
    game["objects"].push_back({{"template", "Props/Rock"}, {"tag", "Animal"}, {"position", {40, -25, 0}}});
    s.write("assets/scenes/game.json", game.dump());
    seedStore(s / "save", {{"tutor", 1}});
    Session session;
    session.save = s / "save";
    session.args = "--seconds 1 --fixed-step";
    session.assets = (s / "assets").string();
    Played p = playInWindow(s, "shot", session);
    ASSERT_EQ(p.result.exitCode, 0) << p.result.err;
    EXPECT_EQ(p.report["world"]["animals"], 3);
    // The dial's centre lies at (190, 335) of the 1280 x 720 picture; 40 units are 45 pixels.
    auto box = [&](int cx, int cy, auto test) {
        return p.picture.count((cx - 12) / 1280.0, (cy - 12) / 720.0, (cx + 12) / 1280.0, (cy + 12) / 720.0, test);
    };
    const int ahead[] = {190, 290}, left[] = {145, 335}, right[] = {235, 335};
    EXPECT_GT(box(ahead[0], ahead[1], markerRed), 20) << "the angry fox ahead";
    EXPECT_GT(box(left[0], left[1], markerYellow), 20) << "the calm rabbit on the left";
    EXPECT_GT(box(right[0], right[1], markerGreen), 20) << "the stone on the right";
    EXPECT_EQ(box(ahead[0], ahead[1], markerGreen) + box(left[0], left[1], markerRed) + box(right[0], right[1], markerYellow), 0);
}

}  // namespace
