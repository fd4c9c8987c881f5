/*
 * Draws lists of HUD items into a real GL window and checks them in two ways: by the list
 * positions that draw returns as clicked, and by colours read back from the picture. A frame runs
 * begin with the input, draw, end, then the capture. The Hud lives on between frames, which lets a
 * press in one frame and a release in the next make a click.
 */
#include <gtest/gtest.h>

#include "GlTestWindow.h"
#include "platform/render/Hud.h"
#include "platform/render/HudDrawer.h"
#include "platform/render/Screenshot.h"

namespace bl {
namespace {

// The id is made from x, so buttons in one list need different whole x values to get different
// ids.
HudItem buttonAt(float x, float y, bool interactable = true) {
    HudItem b;
    b.kind = HudItem::Kind::Button;
    b.x = x;
    b.y = y;
    b.w = 80;
    b.h = 40;
    b.id = std::to_string(int(x));
    b.text = "GO";
    b.keyHint.assign(1, 'F');  // assigning a one-letter literal trips a false -Wrestrict in GCC 12
    b.interactable = interactable;
    b.colour = {0, 0, 1, 1};
    return b;
}

class HudDrawerTest : public test::GlWindowTest {
protected:
    void SetUp() override {
        GlWindowTest::SetUp();
        // A skip or a failure inside the base SetUp leaves only that function. Without this check
        // the lines below would go on to use window_, which is null when no window could be made.
        if (IsSkipped() || HasFatalFailure()) return;
        std::string error;
        hud_ = Hud::create(*window_, error);
        // Leaves before the drawer is built, since the drawer needs a Hud to refer to.
        ASSERT_TRUE(hud_) << error;
        drawer_ = std::make_unique<HudDrawer>(*hud_);
    }
    std::vector<size_t> frame(const std::vector<HudItem>& items, const DeviceInput& input) {
        glViewport(0, 0, width(), height());
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        hud_->begin(input);
        std::vector<size_t> clicked = drawer_->draw(items);
        hud_->end();
        // Captured once end() has finished the HUD. The tests' pixel checks read this picture,
        // which is replaced at each call.
        last_ = Screenshot::capture(width(), height());
        return clicked;
    }
    // A mouse press at `p`, then its release.
    std::vector<size_t> tap(const std::vector<HudItem>& items, Vec2 p) {
        DeviceInput in;
        in.pointerDown(0, p);
        frame(items, in);
        // Starts a new input frame, so the press and the release reach the Hud in separate frames.
        in.beginFrame();
        in.pointerUp(0, p);
        return frame(items, in);
    }

    std::unique_ptr<Hud> hud_;
    std::unique_ptr<HudDrawer> drawer_;
    PixelImage last_;
};

TEST_F(HudDrawerTest, ATappedButtonIsReportedByItsPlaceInTheList) {
    HudItem panel;
    panel.w = panel.h = 50;
    // Positions count every item, not just buttons: the panel is 0, so the buttons are 1 and 2. x
    // 190 lies in the second (150 to 230) and x 60 in the first (20 to 100), while y 200 is below
    // both, which end at 140.
    std::vector<HudItem> items = {panel, buttonAt(20, 100), buttonAt(150, 100)};
    EXPECT_EQ(tap(items, {190, 120}), std::vector<size_t>{2});
    EXPECT_EQ(tap(items, {60, 120}), std::vector<size_t>{1});
    EXPECT_TRUE(tap(items, {60, 200}).empty());
}

TEST_F(HudDrawerTest, AGreyedButtonIsDrawnButNeverClicks) {
    std::vector<HudItem> items = {buttonAt(20, 100, false)};
    EXPECT_TRUE(tap(items, {60, 120}).empty());
    // A point near the button's corner, away from its label. The item's own colour has no red at
    // all, so red above 40 and close to blue means grey.
    const uint8_t* p = last_.pixel(30, 105);
    EXPECT_GT(p[0], 40) << "drawn in grey, not the blue of a live button";
    EXPECT_NEAR(p[0], p[2], 12);
}

TEST_F(HudDrawerTest, AKeyHintShowsInTheCornerUnlessTheButtonIsTooSmallToKeepItOffTheLabel) {
    // Counts bright pixels in a strip of 13 x 6 at the top right. The button is pure blue, so its
    // background has no red to count.
    auto brightInCorner = [&](const HudItem& b) {
        frame({b}, DeviceInput{});
        int bright = 0;
        for (int y = int(b.y) + 2; y < int(b.y) + 8; ++y)
            for (int x = int(b.x + b.w) - 16; x < int(b.x + b.w) - 3; ++x) bright += last_.pixel(x, y)[0] > 150;
        return bright;
    };
    HudItem big = buttonAt(20, 100);
    big.w = 200;
    big.h = 80;
    big.text = "CONTINUE";
    EXPECT_GT(brightInCorner(big), 0);
    // The room left beside the label decides, not the size alone: at 90 x 30 the hint gives way to
    // "CONTINUE" but returns for "GO".
    HudItem small = big;
    small.w = 90;
    small.h = 30;
    EXPECT_EQ(brightInCorner(small), 0);
    small.text = "GO";  // a short label leaves room beside it
    EXPECT_GT(brightInCorner(small), 0);
}

// The level grid's tiles are tall (120 px): their "[Enter]" once took the top half of the tile.
// The tag keeps to the top corner whatever the button's height. Cases differ in the height.
TEST_F(HudDrawerTest, AKeyHintStaysASmallTagInTheTopCornerOfATallButton) {
    for (float h : {60.0f, 120.0f, 200.0f}) {
        SCOPED_TRACE(h);
        HudItem tile;
        tile.kind = HudItem::Kind::Button;
        tile.x = tile.y = 20;
        tile.w = 140;
        tile.h = h;
        tile.id.assign(4, 't');
        tile.keyHint.assign(5, 'E');  // as wide as "Enter"
        tile.colour = {0, 0, 1, 1};
        frame({tile}, DeviceInput{});
        // Counts over the tile's full width, from row y0 up to but not including y1. The tile has
        // no label, so its text cannot be taken for the tag.
        auto bright = [&](int y0, int y1) {
            int n = 0;
            for (int y = int(tile.y) + y0; y < int(tile.y) + y1; ++y)
                for (int x = int(tile.x); x < int(tile.x + tile.w); ++x) n += last_.pixel(x, y)[0] > 150;
            return n;
        };
        EXPECT_GT(bright(2, 22), 0) << "the tag shows";
        // For a height of 120 these are rows 24 to 117 of the tile.
        EXPECT_EQ(bright(24, int(h) - 2), 0) << "and reaches no lower than its top corner";
    }
}

TEST_F(HudDrawerTest, APanelShowsOnlyItsFilledPart) {
    HudItem bar;
    bar.x = 20;
    bar.y = 20;
    bar.w = 200;
    bar.h = 20;
    bar.colour = {1, 0, 0, 1};
    bar.fill = 0.5f;
    frame({bar}, DeviceInput{});
    // Half of 200 px starting at x 20 ends at x 120, so 60 is in the filled part and 180 is past
    // it.
    EXPECT_GT(last_.pixel(60, 30)[0], 200);
    EXPECT_LT(last_.pixel(180, 30)[0], 20);
}

TEST_F(HudDrawerTest, TheJoystickKnobSitsWhereTheStickLeans) {
    HudItem stick;
    stick.kind = HudItem::Kind::Joystick;
    stick.x = 60;
    stick.y = 40;
    stick.w = stick.h = 160;
    stick.radius = 60;
    stick.stick = {1, 0};
    frame({stick}, DeviceInput{});
    // The box is centred on (60 + 80, 40 + 80) = (140, 120). A full lean to the right moves the
    // knob by the radius of 60, to x 200.
    const uint8_t* knob = last_.pixel(140 + 60, 120);
    const uint8_t* middle = last_.pixel(140, 120);
    EXPECT_GT(knob[0], 150);
    EXPECT_LT(middle[0], knob[0]);
}

}  // namespace
}  // namespace bl
