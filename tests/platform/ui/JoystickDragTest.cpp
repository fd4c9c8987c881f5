/*
 * Tests how pointers take hold of an on-screen joystick, steer it and let it go. Each frame passes
 * freshly collected widgets and a list of pointers to one JoystickDrag, which remembers the
 * holding pointer from frame to frame. The resulting value is read from the Joystick itself. Since
 * a hold lasts across frames, a test has to send the press first, then the moves, then the
 * release.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/JoystickDrag.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/WidgetList.h"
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
        // The rect covers x 100 to 300 and y 420 to 620, which puts its centre at (200, 520).
        r.offset = {100, -100};
        r.size = {200, 200};
        stick = &o.addComponent<Joystick>();
        stick->radius = 90;
    }
    void frame(std::vector<Pointer> pointers, std::function<bool(int)> taken = {}) {
        drag.update(WidgetList::collect(engine, {1280, 720}), pointers, taken, 1280);
    }
};

}  // namespace

TEST(JoystickDragValue, TheValueIsTheOffsetOverTheRadiusWithUpPositiveAndAtMostOneLong) {
    // 45 pixels right of the centre over a radius of 90 gives 0.5.
    EXPECT_EQ(JoystickDrag::stickValue({145, 520}, {100, 520}, 90), (Vec2{0.5f, 0}));
    // Screen y grows downwards, so 45 pixels less in y comes out as plus 0.5.
    EXPECT_EQ(JoystickDrag::stickValue({100, 475}, {100, 520}, 90), (Vec2{0, 0.5f}));
    // 900 each way is far beyond the radius: the length is cut to 1 and the direction kept, about
    // 0.71 and -0.71.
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
    // 700 pixels from the centre and well outside the rect, yet the hold goes on and the value
    // stops at 1.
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
    // The callback claims pointer 1, so even a fresh press in the middle of the stick is refused.
    frame({pointer(1, {200, 520}, true, true)}, [](int id) { return id == 1; });
    EXPECT_FALSE(stick->dragging());
}

TEST_F(JoystickDragTest, OneFingerSteersWhileAnotherTapsElsewhere) {
    frame({pointer(1, {200, 520}, true, true)});
    // 290 is 90 pixels right of the centre, the full radius.
    frame({pointer(1, {290, 520}, true), pointer(2, {1100, 600}, true, true)});
    frame({pointer(1, {290, 520}, true), pointer(2, {1100, 600}, false, false, true)});
    EXPECT_TRUE(stick->dragging());
    EXPECT_NEAR(stick->horizontal(), 1, 1e-5);
    EXPECT_TRUE(drag.holding(1));
    EXPECT_FALSE(drag.holding(2));
}

TEST_F(JoystickDragTest, AHiddenStickOrALostFocusLetsGo) {
    frame({pointer(0, {200, 520}, true, true)});
    stick->gameObject().setActive(false);
    // The pointer is still down, but the hidden stick is no longer among the collected items.
    frame({pointer(0, {250, 520}, true)});
    EXPECT_FALSE(stick->dragging());
    EXPECT_FALSE(drag.holding(0));

    stick->gameObject().setActive(true);
    frame({pointer(0, {200, 520}, true, true)});
    // Takes effect at once, with no further frame needed.
    drag.releaseAll();
    EXPECT_FALSE(stick->dragging());
}

// A thumb need not find the stick: landing in the left part of the screen off every button it
// brings the stick under it; the mouse, the right part and the buttons keep to the old way.
TEST_F(JoystickDragTest, AThumbLandingInTheLeftPartOffTheButtonsBringsTheStickUnderIt) {
    GameObject& b = engine.createObject("btnLeft");
    UiRect& r = b.addComponent<UiRect>();
    r.anchor = Anchor::TopLeft;
    r.offset = {0, 0};
    r.size = {100, 100};
    b.addComponent<Button>();
    struct Case {
        const char* what;
        Pointer press;
        bool grabs;
    };
    // Pointer 0 is the mouse and other ids are fingers. (400, 300) lies outside the stick's own
    // rect, so a grab there can only come from the landing rule.
    const Case cases[] = {
        {"a finger in the left part", pointer(1, {400, 300}, true, true), true},
        {"the mouse in the left part", pointer(0, {400, 300}, true, true), false},
        {"a finger in the right part", pointer(1, {1000, 300}, true, true), false},
        {"a finger on a button", pointer(1, {50, 50}, true, true), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // No callback claims the pointer here, so the button has to be noticed among the items.
        frame({c.press});
        EXPECT_EQ(stick->dragging(), c.grabs);
        if (c.grabs) {
            ASSERT_TRUE(stick->heldAt().has_value());
            Pointer moved = c.press;
            // Left set, this would be a second press instead of a move.
            moved.pressed = false;
            // 45 over 90 gives 0.5. Measured from the stick's home at (200, 520) it would be about
            // 0.74.
            moved.position = c.press.position + Vec2{45, 0};
            frame({moved});
            EXPECT_NEAR(stick->horizontal(), 0.5f, 1e-5) << "the stick is centred where the thumb landed";
            bool drawnThere = false;
            for (const HudItem& item : WidgetList::collect(engine, {1280, 720}))
                if (item.kind == HudItem::Kind::Joystick) drawnThere = item.centre() == c.press.position;
            EXPECT_TRUE(drawnThere);
        }
        // Every case ends with a release, grabbed or not, because the stick and the drag are
        // shared by all of them.
        Pointer up = c.press;
        up.down = up.pressed = false;
        up.released = true;
        frame({up});
        frame({});
        EXPECT_FALSE(stick->dragging());
        EXPECT_FALSE(stick->heldAt().has_value()) << "released, the stick goes home";
    }
}
