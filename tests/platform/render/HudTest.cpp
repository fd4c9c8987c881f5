/*
 * Checks what the Hud draws and when its buttons count a click. The drawing tests render one frame
 * over black, read it back and look for red pixels. The click tests build a DeviceInput by hand
 * and read the result of each button call. The Hud remembers between frames which pointer holds a
 * button, so every input frame has to pass through begin and end, even one that draws no button.
 */
#include <gtest/gtest.h>

#include <vector>

#include "GlTestWindow.h"
#include "platform/render/Hud.h"
#include "platform/render/Screenshot.h"

namespace bl {
namespace {

// The limits are strict, so the soft edges of letters blended with black are not counted.
bool isRed(const PixelImage& img, int x, int y) {
    const uint8_t* p = img.pixel(x, y);
    return p[0] > 200 && p[1] < 40 && p[2] < 40;
}

class HudTest : public test::GlWindowTest {
protected:
    void SetUp() override {
        GlWindowTest::SetUp();
        // A skip in the base SetUp returns only from there, and window_ is then null.
        if (IsSkipped() || HasFatalFailure()) return;
        std::string error;
        hud_ = Hud::create(*window_, error);
        ASSERT_TRUE(hud_) << error;
    }

    // Draws one HUD frame over black and reads it back.
    PixelImage frame(const DeviceInput& input, auto&& drawHud) {
        glViewport(0, 0, width(), height());
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        hud_->begin(input);
        drawHud(*hud_);
        hud_->end();
        return Screenshot::capture(width(), height());
    }

    std::unique_ptr<Hud> hud_;
};

struct FillCase {
    FillDirection direction;
    Rect shownHalf, hiddenHalf;  // relative to the image rect (40, 40, 200, 100)
};

TEST_F(HudTest, AnImageFilledHalfwayCoversTheHalfOnTheSideItFillsFrom) {
    const Rect r{40, 40, 200, 100};
    // y grows downwards, so a fill from the bottom shows the half that starts at y 50.
    const FillCase cases[] = {
        {FillDirection::LeftToRight, {0, 0, 100, 100}, {100, 0, 100, 100}},
        {FillDirection::RightToLeft, {100, 0, 100, 100}, {0, 0, 100, 100}},
        {FillDirection::BottomToTop, {0, 50, 200, 50}, {0, 0, 200, 50}},
        {FillDirection::TopToBottom, {0, 0, 200, 50}, {0, 50, 200, 50}},
    };
    for (const FillCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.direction));
        ImageStyle style;
        style.colour = {1, 0, 0, 1};
        style.fill = 0.5f;
        style.direction = c.direction;
        PixelImage img = frame(window_->input(), [&](Hud& hud) { hud.image(r, style); });
        auto redIn = [&](const Rect& part) {
            int red = 0;
            for (int y = 0; y < int(part.h); ++y)
                for (int x = 0; x < int(part.w); ++x)
                    red += isRed(img, int(r.x + part.x) + x, int(r.y + part.y) + y);
            return red;
        };
        // Exactly 10000 pixels: the half is solid red right up to the cut, with no blended column
        // or row.
        EXPECT_EQ(redIn(c.shownHalf), 200 * 100 / 2);
        EXPECT_EQ(redIn(c.hiddenHalf), 0);
        // x 39 is just outside the image, so the fill must not spill over its left edge.
        EXPECT_FALSE(isRed(img, int(r.x) - 1, int(r.y) + 10));
    }
}

TEST_F(HudTest, TextLandsOnTheSideOfItsRectThatItIsAlignedTo) {
    const Rect r{0, 100, 320, 60};
    for (HAlign align : {HAlign::Left, HAlign::Centre, HAlign::Right}) {
        TextStyle style;
        style.size = 30;
        style.colour = {1, 0, 0, 1};
        style.shadow = false;
        style.h = align;
        PixelImage img = frame(window_->input(), [&](Hud& hud) { hud.text(r, "Hello", style); });
        // The limits start inside out, so the first red pixel sets all four. If nothing is drawn
        // maxX stays -1, which the assert below catches.
        int minX = 320, maxX = -1, minY = 240, maxY = -1;
        for (int y = 0; y < 240; ++y)
            for (int x = 0; x < 320; ++x)
                if (isRed(img, x, y)) {
                    minX = std::min(minX, x), maxX = std::max(maxX, x);
                    minY = std::min(minY, y), maxY = std::max(maxY, y);
                }
        ASSERT_GE(maxX, 0) << "the text draws";
        float width = hud_->measureText("Hello", 30).x;
        // The rect is as wide as the window, 320 px. A text 70 px wide would start at 0, at (320 -
        // 70) / 2 = 125, or at 250. The 6 px of slack cover the space around the letters and the
        // soft edges that isRed leaves out.
        float expectLeft = align == HAlign::Left ? 0 : align == HAlign::Centre ? (320 - width) / 2 : 320 - width;
        EXPECT_NEAR(minX, expectLeft, 6);
        EXPECT_NEAR(maxX, expectLeft + width, 6);
        EXPECT_GE(minY, 100);
        EXPECT_LT(maxY, 160);
    }
}

enum class Act { Down, Up, Move };
// One pointer event. Id 0 is the mouse, and ids from 1 up are fingers.
struct PointerStep {
    int id;
    Act act;
    Vec2 pos;
};
struct ClickCase {
    const char* name;
    bool interactable;
    // The outer list holds frames, and an inner list the steps that reach the Hud together in that
    // frame, in order.
    std::vector<std::vector<PointerStep>> frames;
    int clicks;  // over all its frames
};

// Every tap counts: taps faster than the frames (ten a second on a machine drawing five frames a
// second) once merged into one click a frame.
TEST_F(HudTest, AButtonClicksOnlyWhenAPointerGoesDownAndUpInsideIt) {
    const Rect button{100, 100, 80, 40};
    // The button spans x 100 to 180 and y 100 to 140, so in and in2 are both inside it and out is
    // not.
    const Vec2 in{120, 110}, in2{170, 130}, out{20, 20};
    // Where a press starts and where it ends decide the click; leaving and coming back in between
    // does not matter. In the case of a held press let go and a tap, the second frame has two
    // releases inside, each ending a press that began inside, so it counts 2.
    const ClickCase cases[] = {
        {"mouse down and up inside", true, {{{0, Act::Down, in}}, {{0, Act::Up, in2}}}, 1},
        {"a tap within one frame", true, {{{0, Act::Down, in}, {0, Act::Up, in}}}, 1},
        {"a finger down and up inside", true, {{{1, Act::Down, in}}, {{1, Act::Up, in}}}, 1},
        {"down outside, up inside", true, {{{0, Act::Down, out}}, {{0, Act::Move, in}}, {{0, Act::Up, in}}}, 0},
        {"down inside, up outside", true, {{{0, Act::Down, in}}, {{0, Act::Up, out}}}, 0},
        {"out and back in before letting go", true,
         {{{0, Act::Down, in}}, {{0, Act::Move, out}}, {{0, Act::Move, in}}, {{0, Act::Up, in}}}, 1},
        {"greyed button", false, {{{0, Act::Down, in}}, {{0, Act::Up, in}}}, 0},
        {"only held so far", true, {{{0, Act::Down, in}}, {{0, Act::Move, in2}}}, 0},
        {"three taps within one frame", true,
         {{{0, Act::Down, in}, {0, Act::Up, in}, {0, Act::Down, in}, {0, Act::Up, in}, {0, Act::Down, in}, {0, Act::Up, in}}}, 3},
        {"a held press let go and a tap, one frame", true,
         {{{0, Act::Down, in}}, {{0, Act::Up, in}, {0, Act::Down, in}, {0, Act::Up, in}}}, 2},
        {"a tap and a press held over the frame's end", true,
         {{{0, Act::Down, in}, {0, Act::Up, in}, {0, Act::Down, in}}, {{0, Act::Up, in}}}, 2},
        {"two taps on a greyed button", false, {{{0, Act::Down, in}, {0, Act::Up, in}, {0, Act::Down, in}, {0, Act::Up, in}}}, 0},
    };
    for (const ClickCase& c : cases) {
        SCOPED_TRACE(c.name);
        Hud& hud = *hud_;
        // The input is new for each case but the Hud is shared. "only held so far" ends with its
        // pointer still down, and the case after it must count exactly 3 all the same.
        DeviceInput input;
        ButtonStyle style;
        style.label = "Fly";
        style.keyHint = "[F]";
        style.interactable = c.interactable;
        std::vector<int> clicks;
        for (const auto& steps : c.frames) {
            // Must come before the steps: called after them, it would drop the frame's taps before
            // hud.begin could read them.
            input.beginFrame();
            for (const PointerStep& s : steps) {
                if (s.act == Act::Down) input.pointerDown(s.id, s.pos);
                if (s.act == Act::Up) input.pointerUp(s.id, s.pos);
                if (s.act == Act::Move) input.pointerMove(s.id, s.pos);
            }
            hud.begin(input);
            clicks.push_back(hud.button("btnFly", button, style).clicks);
            hud.end();
        }
        // Only the sum is checked, not which frame reports a click: a tap followed by a press held
        // over the frame's end gives 1 + 1 = 2.
        int all = 0;
        for (int n : clicks) all += n;
        EXPECT_EQ(all, c.clicks);
    }
}

TEST_F(HudTest, AButtonHeldByAPointerCapturesItUntilItIsLifted) {
    const Rect button{100, 100, 80, 40};
    DeviceInput input;
    input.pointerDown(2, {110, 110});
    hud_->begin(input);
    ButtonResult pressed = hud_->button("btnAttack", button, {});
    hud_->end();
    // The press already counts as held in the frame in which the finger goes down.
    EXPECT_TRUE(pressed.held);
    EXPECT_TRUE(hud_->pointerCaptured(2));

    input.beginFrame();
    // The finger also lifts far outside the button, which starts at (100, 100), so letting go
    // depends neither on the place nor on the button being drawn.
    input.pointerUp(2, {10, 10});
    hud_->begin(input);
    hud_->end();  // the button is gone this frame: the lifted finger still lets go
    EXPECT_FALSE(hud_->pointerCaptured(2));
}

}  // namespace
}  // namespace bl
