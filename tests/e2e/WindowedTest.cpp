#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "GameSession.h"
#include "SkipOrFail.h"

using namespace e2e;
using nlohmann::json;

namespace {

// A clear or hazy sky: blue above red, and bright.
bool sky(int r, int g, int b) { return b > r + 15 && b >= g && b > 150; }
// Grass, sand, rock or a path: the ground is never bluer than it is green or red.
bool ground(int r, int g, int b) { return b < g || b < r; }

// What a windowed run under Xvfb leaves: its report and its last frame.
using WindowedRun = Played;

// `fixedStep` makes the run repeat however busy the machine is: what is on screen at the end
// depends on the simulated time only.
WindowedRun runWindowed(const Scratch& s, const std::string& scene, double seconds, const std::string& input = "",
                        const std::string& assets = BIRDLANDS_SOURCE_ASSETS, bool fixedStep = false) {
    Session session;
    session.scene = scene;
    session.save = s / "save";
    session.script = input;
    session.args = "--seconds " + std::to_string(seconds) + (fixedStep ? " --fixed-step" : "");
    session.assets = assets;
    return playInWindow(s, "shot", session);
}

// The ASSERTs in here leave this helper but not the test that called it, so a caller that goes on
// to use the picture has to check it again.
void expectAWorldOnScreen(const WindowedRun& run) {
    ASSERT_EQ(run.result.exitCode, 0) << run.result.err;
    ASSERT_TRUE(run.picture.pixels) << "no screenshot";
    const Picture& pic = run.picture;
    EXPECT_EQ(pic.width, 1280);
    EXPECT_EQ(pic.height, 720);
    // The corners belong to the HUD; the middle columns show the world.
    EXPECT_GT(pic.share(0.3, 0.0, 0.7, 0.04, sky), 0.95) << "sky along the top";
    // From row 676 down, as 0.94 * 720 = 676.8 is cut to 676.
    EXPECT_GT(pic.share(0.3, 0.94, 0.7, 1.0, ground), 0.95) << "ground along the bottom";
    // The middle ninth of the picture. Sky is left out by the same test as above, and grass by a
    // green that leads both other channels by more than 25; what remains has to fill more than a
    // hundredth.
    double things = pic.share(1 / 3.0, 1 / 3.0, 2 / 3.0, 2 / 3.0, [](int r, int g, int b) {
        return !sky(r, g, b) && !(g > r + 25 && g > b + 25);  // neither sky nor plain grass
    });
    EXPECT_GT(things, 0.01) << "something stands in the middle of the picture";

    const json& render = run.report["render"];
    ASSERT_TRUE(render.is_object()) << run.report.dump();
    EXPECT_EQ(render["videoDriver"], "x11");
    EXPECT_GT(render["frames"].get<int>(), 10);
    EXPECT_GT(render["frameMs"].get<double>(), 0);
    EXPECT_GE(render["drawCalls"].get<double>(), 3);
}

// The grey feathers of the pigeon.
bool feathers(int r, int g, int b) {
    // Grey means that the channels lie close together: (120, 125, 130) has a spread of 10 and a
    // mean of 125 and passes. The limits on the mean shut out near-black outlines and near-white
    // clouds or text, which are just as colourless.
    int hi = std::max({r, g, b}), lo = std::min({r, g, b});
    return hi - lo < 35 && (r + g + b) / 3 > 60 && (r + g + b) / 3 < 210;
}

// The HUD as the game scene lays it out on a 1280 x 720 window: the three bars top left, the
// coin panel with its gold coin top right.
void expectTheGameHud(const Picture& pic) {
    // Takes corners in pixels of the 1280 x 720 layout and turns them into the fractions share
    // expects.
    auto box = [&](int x0, int y0, int x1, int y1, auto test) {
        return pic.share(x0 / 1280.0, y0 / 720.0, x1 / 1280.0, y1 / 720.0, test);
    };
    // Up to a fifth of a box may be other colours. The bar boxes span x 120 to 280, so a bar has
    // to show its colour along that whole stretch, not just at its start.
    EXPECT_GT(box(120, 26, 280, 38, [](int r, int g, int b) { return r > 170 && g < 120 && b < 120; }), 0.8) << "red health bar";
    EXPECT_GT(box(120, 58, 280, 70, [](int r, int g, int b) { return r > 170 && g > 140 && b < 110; }), 0.8) << "yellow energy bar";
    EXPECT_GT(box(120, 90, 280, 102, [](int r, int g, int b) { return g > 130 && r < 140 && b < 110; }), 0.8) << "green food bar";
    EXPECT_GT(box(1090, 26, 1110, 58, [](int r, int g, int b) { return r < 110 && g < 110 && b < 130; }), 0.8) << "coin panel";
    EXPECT_GT(box(1056, 36, 1070, 48, [](int r, int g, int b) { return r > 200 && g > 150 && b < 110; }), 0.8) << "gold coin";
}

}  // namespace

TEST(Windowed, TheShowcaseShowsSkyGroundAndTheBirdUnderXvfb) {
    if (!bl::test::haveTool("xvfb-run")) SKIP_OR_FAIL_FOR_MISSING("xvfb-run is not installed: no X server to open a window on");
    Scratch s;
    WindowedRun run = runWindowed(s, "showcase", 2);
    expectAWorldOnScreen(run);
    EXPECT_GT(run.report["seconds"].get<double>(), 1.5) << "the window kept its focus and the game ran";
}

TEST(Windowed, TheGameSceneShowsTheBirdInItsWorldUnderXvfb) {
    if (!bl::test::haveTool("xvfb-run")) SKIP_OR_FAIL_FOR_MISSING("xvfb-run is not installed: no X server to open a window on");
    json scene = json::parse(slurp(std::string(BIRDLANDS_SOURCE_ASSETS) + "/scenes/game.json"), nullptr, false);
    bool hasBird = false;
    for (const json& o : scene.value("objects", json::array())) hasBird |= o.value("name", "") == "Player";
    ASSERT_TRUE(hasBird) << "the game scene has no \"Player\"";
    Scratch s;
    expectAWorldOnScreen(runWindowed(s, "game", 2));
}

TEST(Windowed, AfterWalkingAndAfterTakingOffTheBirdIsInTheMiddleUnderItsHud) {
    if (!bl::test::haveTool("xvfb-run")) SKIP_OR_FAIL_FOR_MISSING("xvfb-run is not installed: no X server to open a window on");
    struct Case { const char* what; double seconds; std::string input; const char* mode; };
    const Case cases[] = {
        {"walking", 3, "0 click btnSaveTutor\n0 axis Vertical 1\n", "Ground"},
        {"flying", 4, "0 click btnSaveTutor\n0 axis Vertical 1\n2 click btnFly\n2.2 axis Vertical 0.5\n3.2 axis Vertical 0\n", "Bird"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Scratch s;
        WindowedRun run = runWindowed(s, "game", c.seconds, c.input, BIRDLANDS_SOURCE_ASSETS, true);
        expectAWorldOnScreen(run);
        if (!run.picture.pixels) continue;
        EXPECT_DOUBLE_EQ(run.report["seconds"].get<double>(), c.seconds) << "the bird moved for as long as the script says";
        EXPECT_EQ(run.report["player"]["mode"], c.mode);
        EXPECT_GT(run.picture.share(1 / 3.0, 1 / 3.0, 2 / 3.0, 2 / 3.0, feathers), 0.01) << "the bird in the middle third";
        // The middle of the top edge: left of the shop buttons at the top right.
        EXPECT_LT(run.picture.share(0.3, 0.0, 0.62, 0.15, feathers), 0.01) << "not in the sky above it";
        expectTheGameHud(run.picture);
    }
}

TEST(Windowed, WithNoDisplayAWindowedRunDrawsOffscreen) {
    Scratch s;
    auto r = runGame(std::string("--assets ") + BIRDLANDS_SOURCE_ASSETS + " --scene showcase --frames 8 --report - --save-dir " +
                         (s / "save").string(),
                     s, "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy XDG_RUNTIME_DIR=" +
                            s.path().string());
    ASSERT_EQ(r.exitCode, 0) << r.err;
    json report = json::parse(r.out);
    EXPECT_EQ(report["frames"], 8);
    EXPECT_EQ(report["render"]["videoDriver"], "offscreen");
    // As many frames drawn as simulated: offscreen still renders, unlike the headless run below.
    EXPECT_EQ(report["render"]["frames"], 8);
}

TEST(Windowed, AHeadlessRunReportsNoRendering) {
    Scratch s;
    auto r = runGame(std::string("--headless --assets ") + BIRDLANDS_SOURCE_ASSETS + " --scene showcase --frames 3 --report - --save-dir " +
                         (s / "save").string(),
                     s);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // True for a null entry and for a report with no such entry, since operator[] adds a missing
    // key as null.
    EXPECT_TRUE(json::parse(r.out)["render"].is_null());
}

TEST(Windowed, ABrokenKeysFileOrEnvironmentExitsWithThreeNamingIt) {
    struct Case {
        const char* keys;
        const char* scene;
        const char* message;
    };
    // Each case breaks one file and keeps the other valid, so the message can stem from that file
    // alone. No scene is named on the command line, and the second message shows that the menu
    // scene is the one loaded.
    const Case cases[] = {
        {R"({"btnFly": "Fly"})", R"({"objects": []})", "keys.json: /btnFly: unknown key \"Fly\""},
        {"{}", R"({"environment": {"fogDensity": "thick"}, "objects": []})",
         "menu.json: /environment/fogDensity: expected a number"},
    };
    for (const Case& c : cases) {
        Scratch s;
        s.write("assets/scenes/menu.json", c.scene);
        s.write("assets/keys.json", c.keys);
        auto r = runGame("--assets " + (s / "assets").string() + " --frames 2 --save-dir " + (s / "save").string(), s,
                         "env -u DISPLAY SDL_AUDIODRIVER=dummy XDG_RUNTIME_DIR=" + s.path().string());
        EXPECT_EQ(r.exitCode, 3) << c.message;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    }
}

TEST(Windowed, ARewardedVideoCoversThePicturePausesTheGameAndShowsItsCountdown) {
    if (!bl::test::haveTool("xvfb-run")) SKIP_OR_FAIL_FOR_MISSING("xvfb-run is not installed: no X server to open a window on");
    Scratch s;
    // A slow machine stretches the frames of a windowed run: the video plays long enough that the
    // last frame falls inside it whatever the pace.
    std::filesystem::copy(BIRDLANDS_SOURCE_ASSETS, s / "assets", std::filesystem::copy_options::recursive);
    json scene = json::parse(slurp(s / "assets/scenes/adverts.json"));
    scene["objects"][0]["overrides"]["LocalAdService"]["placements"] =
        json::parse(R"([{"placementId": "video", "readyDelay": 100}, {"placementId": "rewardedVideo", "readyDelay": 0, "length": 60, "skipAfter": 1}])");
    s.write("assets/scenes/adverts.json", scene.dump());
    WindowedRun run = runWindowed(s, "adverts", 1.5, "0.2 click btnShowRewardedVideo\n", (s / "assets").string());
    ASSERT_EQ(run.result.exitCode, 0) << run.result.err;
    ASSERT_TRUE(run.picture.pixels) << "no screenshot";
    EXPECT_EQ(run.report["timeScale"], 0) << "the game is paused under the video";
    const Picture& pic = run.picture;
    auto black = [](int r, int g, int b) { return r < 30 && g < 30 && b < 30; };
    EXPECT_GT(pic.share(0.0, 0.3, 0.1, 0.9, black), 0.95) << "the video's screen covers the grass at the side";
    EXPECT_GT(pic.share(0.3, 0.02, 0.7, 0.1, black), 0.95) << "and the sky";
    // The video is one moving colour under its title; the scene's ball, tower and cone are gone.
    const unsigned char* c = pic.at(pic.width / 2, pic.height * 3 / 10);
    auto video = [c](int r, int g, int b) { return std::abs(r - c[0]) < 16 && std::abs(g - c[1]) < 16 && std::abs(b - c[2]) < 16; };
    EXPECT_GT(pic.share(0.2, 0.2, 0.8, 0.75, video), 0.75) << "the picture in the middle is the video's";
    EXPECT_GT(pic.share(0.15, 0.86, 0.45, 0.94, [](int r, int g, int b) { return r > 200 && g > 200 && b > 200; }), 0.02)
        << "the countdown under it";
}

namespace {

// The game screen at the three window sizes players used: the picture is the window's size and
// the HUD's corners (the gold coin top right, the blue FLY button bottom right, the radar's dark
// dial on the left) are all in it, nothing drawn past the edge.
TEST(Windowed, TheGameHudFitsTheWindowAtEachSize) {
    if (!bl::test::haveTool("xvfb-run")) SKIP_OR_FAIL_FOR_MISSING("xvfb-run is not installed: no X server to open a window on");
    struct Case { int width, height; };
    const Case cases[] = {{1280, 720}, {800, 600}, {1000, 700}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        Scratch s;
        Session session;
        session.scene = "game";
        session.save = s / "save";
        session.script = "0 click btnSaveTutor\n";
        session.args = "--seconds 2 --fixed-step --width " + std::to_string(c.width) + " --height " + std::to_string(c.height);
        WindowedRun run = playInWindow(s, "shot", session);
        ASSERT_EQ(run.result.exitCode, 0) << run.result.err;
        ASSERT_TRUE(run.picture.pixels) << "no screenshot";
        EXPECT_EQ(run.picture.width, c.width);
        EXPECT_EQ(run.picture.height, c.height);
        auto gold = [](int r, int g, int b) { return r > 200 && g > 150 && b < 110; };
        auto blue = [](int r, int g, int b) { return b > 150 && b > r + 60 && b > g; };
        auto dial = [](int r, int g, int b) { return r < 110 && g < 120 && b < 130; };
        EXPECT_GT(run.picture.share(0.7, 0.0, 1.0, 0.12, gold), 0.002) << "the coin top right";
        EXPECT_GT(run.picture.share(0.75, 0.8, 1.0, 1.0, blue), 0.02) << "FLY bottom right";
        EXPECT_GT(run.picture.share(0.0, 0.25, 0.3, 0.6, dial), 0.03) << "the radar's dial on the left";
    }
}

}  // namespace
