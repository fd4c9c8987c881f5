/*
 * Drives a real game window from end to end: a test pushes SDL events, runs frames, and looks at
 * what changed in the engine's scene, the axes or the window's report. A frame is beginFrame,
 * which takes in the waiting events, then the engine's tick, then endFrame, which returns the
 * frame's time step. The fixture needs an OpenGL context to open its window, while the last two
 * tests use a GameWindow of their own without one.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>

#include "SkipOrFail.h"
#include "TempDir.h"
#include "platform/app/RunOptions.h"
#include "platform/audio/AudioSystem.h"
#include "platform/content/ContentError.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/render/GameWindow.h"
#include "platform/render/SoundDevice.h"
#include "platform/render/Window.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/Button.h"
#include "platform/ui/Widgets.h"

namespace bl {
namespace {

// A temporary assets folder. keys.json has to be written before GameWindow::open, which reads it;
// screenshots can go to the same folder later.
class TempAssets {
public:
    void write(const std::string& name, const std::string& text) const { dir_.write(name, text); }
    std::string path() const { return dir_.path().string(); }

private:
    test::TempDir dir_{"bl-window"};
};

// SDL copies the event into its queue, so a local one may go out of scope. The window sees it at
// the next beginFrame.
void push(SDL_Event e) { SDL_PushEvent(&e); }

void key(SDL_Scancode code, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.scancode = code;
    push(e);
}

void mouseButton(int x, int y, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    push(e);
}

void mouseMove(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    push(e);
}

// A 640 x 360 game window over a scene with a pause button, the panel it shows, and a joystick.
class GameWindowTest : public testing::Test {
protected:
    void SetUp() override {
        // The last 0 keeps a driver that is already set in the environment.
        setenv("SDL_AUDIODRIVER", "dummy", 0);  // no sound card probing in tests
        assets_.write("keys.json", R"({"btnFly": "F"})");
        options_.assetsDir = assets_.path();
        options_.width = 640;
        options_.height = 360;
        window_ = std::make_unique<GameWindow>();
        if (!window_->open(options_)) SKIP_OR_FAIL_FOR_MISSING("no OpenGL 3.3 context on this machine");
        engine_.setTargetFrameRate(1000);  // no waiting between the test's frames
        // The panel starts hidden, so its becoming active is the sign that a button was clicked.
        panel_ = &engine_.createObject("screenPause");
        panel_->setActive(false);
        button("btnChangeState_Pause", {-20, 20});
        button("btnFly", {-20, 120});
        GameObject& stick = engine_.createObject("joystick");
        UiRect& r = stick.addComponent<UiRect>();
        r.anchor = Anchor::BottomLeft;
        // Offsets run right and down from the anchor, so a bottom-left item needs a negative y to
        // move into the window. At half scale the 240 px square becomes 120 px, 20 px from both
        // edges.
        r.offset = {40, -40};
        r.size = {240, 240};
        joystick_ = &stick.addComponent<Joystick>();
    }
    // Drops the window while the engine and the assets folder still exist.
    void TearDown() override { window_.reset(); }

    // Each button made here shows the same panel, so a test must trigger only the button it is
    // about.
    void button(const std::string& name, Vec2 offset) {
        GameObject& o = engine_.createObject(name);
        UiRect& r = o.addComponent<UiRect>();
        r.anchor = Anchor::TopRight;
        r.offset = offset;
        r.size = {160, 80};
        ButtonAction show;
        show.target = panel_;
        show.show = true;
        o.addComponent<Button>().onClick.push_back(show);
    }
    // The tick is a fixed 25 ms whatever endFrame returns, so the game's own time does not depend
    // on the machine's speed. The returned step is the one the window measured, and is 0 while it
    // has no focus.
    float frame() {
        EXPECT_TRUE(window_->beginFrame(engine_));
        engine_.tick(0.025);
        return window_->endFrame(engine_);
    }
    float axis(const char* name) { return engine_.system<Input>().axis(name); }

    TempAssets assets_;
    RunOptions options_;
    Engine engine_;
    std::unique_ptr<GameWindow> window_;
    GameObject* panel_ = nullptr;
    Joystick* joystick_ = nullptr;
};

TEST_F(GameWindowTest, MovementKeysDriveTheAxesWhileHeld) {
    key(SDL_SCANCODE_W, true);
    key(SDL_SCANCODE_LEFT, true);
    frame();
    EXPECT_EQ(axis("Vertical"), 1);
    EXPECT_EQ(axis("Horizontal"), -1);
    key(SDL_SCANCODE_W, false);
    key(SDL_SCANCODE_LEFT, false);
    frame();
    EXPECT_EQ(axis("Vertical"), 0);
    EXPECT_EQ(axis("Horizontal"), 0);
}

TEST_F(GameWindowTest, AKeyFromKeysJsonTapsItsButtonAndShowsItsHint) {
    EXPECT_EQ(window_->keys().hintFor("btnFly"), "F");
    key(SDL_SCANCODE_F, true);
    frame();
    EXPECT_TRUE(panel_->activeSelf());
}

TEST_F(GameWindowTest, EscapeTapsThePauseButtonEvenWithoutKeysJsonSayingSo) {
    // SetUp's keys.json names only btnFly, so this hint comes from a binding that is there by
    // default.
    EXPECT_EQ(window_->keys().hintFor("btnChangeState_Pause"), "Esc");
    key(SDL_SCANCODE_ESCAPE, true);
    frame();
    EXPECT_TRUE(panel_->activeSelf());
}

TEST_F(GameWindowTest, AMouseTapOnAButtonClicksIt) {
    frame();
    // btnChangeState_Pause: 160 x 80 at 20 px from the top-right corner, at half the reference scale.
    mouseButton(640 - 10 - 40, 10 + 20, true);
    frame();
    // At half scale the button is 80 x 40, which puts the press at (590, 30) on its centre. The
    // press alone must do nothing: the click comes with the release.
    EXPECT_FALSE(panel_->activeSelf());
    mouseButton(640 - 10 - 40, 10 + 20, false);
    frame();
    EXPECT_TRUE(panel_->activeSelf());
}

TEST_F(GameWindowTest, DraggingTheOnScreenJoystickSteersAndLettingGoCentresIt) {
    // Centre of the joystick: (20 + 60, 360 - 20 - 60) at half scale; its travel is 45 px.
    mouseButton(80, 280, true);
    frame();
    // 45 px is the full travel, so the lean is 45 / 45 = 1, within the 0.03 allowed below.
    mouseMove(80 + 45, 280);
    frame();
    EXPECT_NEAR(joystick_->horizontal(), 1, 0.03);
    mouseButton(80 + 45, 280, false);
    frame();
    EXPECT_FALSE(joystick_->dragging());
}

// An interstitial advert is a screen over everything that stops the game's time while it plays:
// a key held when it opens or closes acts as held after it, one let go during it reads let go.
TEST_F(GameWindowTest, AnAdvertOverTheGameNeitherSticksNorLosesAHeldKey) {
    struct Case {
        const char* name;
        bool downBefore, upDuring, downDuring;
        float after;
    };
    const Case cases[] = {
        {"held through the advert", true, false, false, 1},
        {"let go during it", true, true, false, 0},
        {"pressed during it and held on", false, false, true, 1},
        {"pressed and let go during it", false, true, true, 0},
    };
    GameObject& advert = engine_.createObject("AdScreen");
    UiRect& r = advert.addComponent<UiRect>();
    r.anchor = Anchor::Stretch;
    r.order = 100;
    advert.addComponent<Image>().raycastTarget = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        advert.setActive(false);
        engine_.setTimeScale(1);
        if (c.downBefore) key(SDL_SCANCODE_W, true);
        frame();
        EXPECT_EQ(axis("Vertical"), c.downBefore ? 1 : 0);
        advert.setActive(true);
        engine_.setTimeScale(0);
        frame();
        // The press gets a frame of its own before the release is pushed, so "pressed and let go
        // during it" goes down, then up, and ends at 0.
        if (c.downDuring) key(SDL_SCANCODE_W, true);
        frame();
        if (c.upDuring) key(SDL_SCANCODE_W, false);
        for (int i = 0; i < 3; ++i) frame();
        advert.setActive(false);
        engine_.setTimeScale(1);
        // Closing the advert brings no key event, so the axis must come from state kept up to date
        // meanwhile. A key held throughout still reads 1, and so does one that went down while
        // time stood still.
        frame();
        EXPECT_EQ(axis("Vertical"), c.after);
        // The cases share one window and engine, so W must be up again before the next one starts.
        key(SDL_SCANCODE_W, false);
        frame();
        EXPECT_EQ(axis("Vertical"), 0);
    }
}

TEST_F(GameWindowTest, TheGameStandsStillWhileTheWindowHasLostFocus) {
    EXPECT_GT(frame(), 0);
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    // A window event carries the id of its window, so this one is addressed to the test's own.
    e.window.windowID = SDL_GetWindowID(window_->window()->sdlWindow());
    push(e);
    EXPECT_EQ(frame(), 0);
    e.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
    push(e);
    // The time spent without focus must not come back as one big step: the first frame after it is
    // capped at kMaxFrameTime.
    float dt = frame();
    EXPECT_GT(dt, 0);
    EXPECT_LE(dt, GameWindow::kMaxFrameTime);
}

TEST_F(GameWindowTest, TheGamesSoundsPlayOnTheDeviceAtTheListenersVolume) {
    frame();
    auto& audio = engine_.system<AudioSystem>();
    audio.setListenerVolume(0.3f);
    // No frame runs after the volume is set, so the device has to show the new value at once. This
    // comes before the isOpen check and so has to hold without a device too.
    EXPECT_FLOAT_EQ(window_->sound()->masterVolume(), 0.3f);
    if (!window_->sound()->isOpen()) SKIP_OR_FAIL_FOR_MISSING("no sound device, not even SDL's silent one");
    audio.play("soundEat", 1);
    EXPECT_EQ(window_->sound()->activeVoices(), 1);
}

TEST_F(GameWindowTest, ClosingTheWindowEndsTheRun) {
    SDL_Event e{};
    e.type = SDL_QUIT;
    push(e);
    // Called directly, because frame() expects beginFrame to return true and would fail here.
    EXPECT_FALSE(window_->beginFrame(engine_));
}

TEST_F(GameWindowTest, TheReportCountsFramesAndDrawsAndTheScreenshotIsWritten) {
    for (int i = 0; i < 3; ++i) frame();
    nlohmann::json r = window_->report();
    EXPECT_EQ(r["frames"], 3);
    EXPECT_GE(r["drawCalls"].get<double>(), 1);
    EXPECT_EQ(r["width"], 640);
    std::string shot = assets_.path() + "/shot.png";
    EXPECT_TRUE(window_->saveScreenshot(shot));
    // More than 100 bytes shows that the file holds more than a bare header.
    EXPECT_GT(std::filesystem::file_size(shot), 100u);
    // A path that cannot be written gives false, not an exception.
    EXPECT_FALSE(window_->saveScreenshot("/nonexistent/dir/shot.png"));
}

TEST(GameWindowKeys, ABrokenKeysFileStopsTheWindowWithAContentError) {
    TempAssets assets;
    // "Fx" names no key. The test has no skip for a machine without OpenGL, so it can pass there
    // only if open reads the keys before it gives up on a context.
    assets.write("keys.json", R"({"btnFly": "Fx"})");
    RunOptions options;
    options.assetsDir = assets.path();
    GameWindow window;
    EXPECT_THROW(window.open(options), ContentError);
}

TEST(GameWindowKeys, AnUnopenedWindowReportsNothing) {
    GameWindow window;
    // Before open the report is a null JSON value, not an object with zero counts.
    EXPECT_TRUE(window.report().is_null());
}

}  // namespace
}  // namespace bl
