/*
 * Checks the on-screen joystick's dragging, from the pure stickValue arithmetic up to whole
 * pointer sequences. Each fixture test feeds frames of pointers to one JoystickDrag, which
 * remembers between frames which pointer holds the stick and writes the value into the Joystick
 * component. A hold has to begin with a press on the stick; it ends on a lift, on releaseAll or
 * when the stick is hidden.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/view/JoystickDrag.h"
#include "platform/view/WidgetList.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/Widgets.h"

using namespace bl;

namespace {

Pointer pointer(int id, Vec2 at, bool down, bool pressed = false, bool released = false) {
    Pointer p;
    p.id = id;
    p.position = at;
    p.down = down;
    p.pressed = pressed;
    p.released = released;
    return p;
}

// A 200 x 200 joystick whose centre is at (200, 520) on a 1280 x 720 screen, 90 px of travel.
struct JoystickDragTest : testing::Test {
    Engine engine;
    Joystick* stick = nullptr;
    JoystickDrag drag;

    JoystickDragTest() {
        GameObject& o = engine.createObject("joystick");
        UiRect& r = o.addComponent<UiRect>();
        r.anchor = Anchor::BottomLeft;
        // The offset puts the bottom left corner at (100, 620), so the rect spans x 100 to 300 and
        // y 420 to 620.
        r.offset = {100, -100};
        r.size = {200, 200};
        stick = &o.addComponent<Joystick>();
        stick->radius = 90;
    }
    void frame(std::vector<Pointer> pointers, std::function<bool(int)> taken = {}) {
        drag.update(WidgetList::collect(engine, {1280, 720}), pointers, taken);
    }
};

}  // namespace

TEST(JoystickDragValue, TheValueIsTheOffsetOverTheRadiusWithUpPositiveAndAtMostOneLong) {
    EXPECT_EQ(JoystickDrag::stickValue({145, 520}, {100, 520}, 90), (Vec2{0.5f, 0}));
    // Screen y grows downwards, so 45 px above the centre over a radius of 90 gives plus 0.5.
    EXPECT_EQ(JoystickDrag::stickValue({100, 475}, {100, 520}, 90), (Vec2{0, 0.5f}));
    // The raw offset is (10, -10) radii; it is shortened to length one with its direction kept,
    // about (0.71, -0.71).
    Vec2 far = JoystickDrag::stickValue({100 + 900, 520 + 900}, {100, 520}, 90);
    EXPECT_NEAR(far.length(), 1, 1e-5);
    EXPECT_NEAR(far.x, -far.y, 1e-5);
}

TEST_F(JoystickDragTest, APointerPressedOnTheStickDragsItUntilLiftedEvenOutsideItsRect) {
    frame({pointer(0, {200, 520}, true, true)});
    EXPECT_TRUE(stick->dragging());
    frame({pointer(0, {245, 475}, true)});
    EXPECT_NEAR(stick->horizontal(), 0.5f, 1e-5);
    EXPECT_NEAR(stick->vertical(), 0.5f, 1e-5);
    frame({pointer(0, {900, 520}, true)});
    EXPECT_NEAR(stick->horizontal(), 1, 1e-5);
    frame({pointer(0, {900, 520}, false, false, true)});
    EXPECT_FALSE(stick->dragging());
    EXPECT_EQ(stick->horizontal(), 0);
}

TEST_F(JoystickDragTest, APointerPressedElsewhereOrHeldByAButtonLeavesTheStickAlone) {
    frame({pointer(0, {900, 300}, true, true)});
    EXPECT_FALSE(stick->dragging());
    frame({pointer(0, {200, 520}, true)});  // moved in while held: not a press on the stick
    EXPECT_FALSE(stick->dragging());
    // The callback reports pointer 1 as already taken, so even a fresh press on the centre is
    // refused.
    frame({pointer(1, {200, 520}, true, true)}, [](int id) { return id == 1; });
    EXPECT_FALSE(stick->dragging());
}

TEST_F(JoystickDragTest, OneFingerSteersWhileAnotherTapsElsewhere) {
    frame({pointer(1, {200, 520}, true, true)});
    frame({pointer(1, {290, 520}, true), pointer(2, {1100, 600}, true, true)});
    // Lifting pointer 2 must not end the hold of pointer 1, as holds go by pointer id.
    frame({pointer(1, {290, 520}, true), pointer(2, {1100, 600}, false, false, true)});
    EXPECT_TRUE(stick->dragging());
    EXPECT_NEAR(stick->horizontal(), 1, 1e-5);
    EXPECT_TRUE(drag.holding(1));
    EXPECT_FALSE(drag.holding(2));
}

TEST_F(JoystickDragTest, AHiddenStickOrALostFocusLetsGo) {
    frame({pointer(0, {200, 520}, true, true)});
    stick->gameObject().setActive(false);
    // The pointer is still down; the hold ends because the hidden stick is no longer among the
    // collected widgets.
    frame({pointer(0, {250, 520}, true)});
    EXPECT_FALSE(stick->dragging());
    EXPECT_FALSE(drag.holding(0));

    stick->gameObject().setActive(true);
    frame({pointer(0, {200, 520}, true, true)});
    // Takes effect at once, without another frame.
    drag.releaseAll();
    EXPECT_FALSE(stick->dragging());
}
