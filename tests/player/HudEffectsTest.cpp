/*
 * Runs the two HUD flash components on their own with a fixed frame time and reads their effect
 * from the alpha of an image. `withImage` makes the object and keeps its image for the checks; the
 * test then adds the component, changes its fields and ticks. A blink count placed in `sas` is
 * picked up on a later frame, whereas `StartFade` changes the image at once and leaves the fading
 * to the frames after it.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/ui/Widgets.h"
#include "player/FadeRed.h"
#include "player/fadeStats.h"

using namespace bl;

namespace {

constexpr double kFrame = 1.0 / 40;

struct HudEffects : testing::Test {
    Engine engine;
    Image* image = nullptr;
    GameObject& withImage(Color c) {
        GameObject& o = engine.createObject("flash");
        image = &o.addComponent<Image>();
        image->color = c;
        return o;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.tick(kFrame);
    }
};

TEST_F(HudEffects, ThreeBlinksFlashThreeTimesFromOpaqueWhiteThenRest) {
    auto& blink = withImage({0.2f, 0.4f, 0.6f, 0}).addComponent<fadeStats>();
    blink.sas = 3;
    int flashes = 0;
    float last = 0;
    // 200 frames are 5 s, while three flashes of about 0.9 s need under 3 s, so an unwanted fourth
    // would show up.
    for (int i = 0; i < 200; ++i) {
        frames(1);
        // Fading only lowers the alpha, so a rise from one frame to the next marks a new flash.
        if (image->color.a > last) {
            ++flashes;
            EXPECT_EQ(image->color, (Color{1, 1, 1, 1}));
        }
        last = image->color.a;
    }
    EXPECT_EQ(flashes, 3);
    EXPECT_EQ(blink.sas, 0);
    EXPECT_FLOAT_EQ(image->color.a, 0);
}

TEST_F(HudEffects, AFlashFadesOutInAboutNineTenthsOfASecond) {
    auto& blink = withImage({1, 1, 1, 0}).addComponent<fadeStats>();
    frames(1);
    blink.sas = 1;
    frames(1);
    ASSERT_FLOAT_EQ(image->color.a, 1);
    int lit = 0;
    // The cap of 100 frames keeps a flash that does not fade from hanging the test.
    while (image->color.a > 0 && lit < 100) {
        frames(1);
        ++lit;
    }
    // The alpha falls by 1.1 a second, so a full flash lasts 1 / 1.1 = 0.909 s. Counting whole
    // frames gives 37, or 0.925 s, which is within one frame.
    EXPECT_NEAR(lit * kFrame, 1 / 1.1, kFrame);
}

TEST_F(HudEffects, BlinksSetDuringAFlashWaitForItToEnd) {
    auto& blink = withImage({1, 1, 1, 0.5f}).addComponent<fadeStats>();
    frames(1);
    blink.sas = 2;
    frames(5);
    // The image still shows a fade from alpha 0.5, so neither of the two blinks has been used up.
    EXPECT_EQ(blink.sas, 2);
    EXPECT_LT(image->color.a, 0.5f);
}

TEST_F(HudEffects, AFadeStartsAtItsIntensityAndIsClearWhenItRunsOut) {
    GameObject& o = withImage({1, 0, 0, 0});
    auto& fade = o.addComponent<FadeRed>();
    fade.intensity = 0.6f;
    fade.speed = 2;
    frames(1);
    fade.StartFade();
    EXPECT_FLOAT_EQ(image->color.a, 0.6f);
    EXPECT_TRUE(fade.on);
    EXPECT_EQ(image->color.r, 1) << "the colour is kept";
    // Six frames are 0.15 s, and at speed 2 they take 0.3 off the alpha.
    frames(6);
    EXPECT_NEAR(image->color.a, 0.3f, 1e-5);
    frames(6);
    EXPECT_NEAR(image->color.a, 0, 1e-5) << "clear 0.3 seconds later";
    // Rounding may leave a trace of alpha after twelve frames. One more frame brings it to exactly
    // zero and switches the fade off.
    frames(1);
    EXPECT_FALSE(fade.on);
    EXPECT_FLOAT_EQ(image->color.a, 0);
    fade.StartFade();
    frames(2);
    // Called in the middle of a fade to show that the alpha is set to the intensity, not added to
    // what is left.
    fade.StartFade();
    EXPECT_FLOAT_EQ(image->color.a, 0.6f) << "a new fade restarts at full intensity";
}

}  // namespace
