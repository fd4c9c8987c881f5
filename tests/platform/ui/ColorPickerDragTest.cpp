/*
 * Drives a colour picker with made-up pointers, one list per frame. Each frame collects the
 * widgets afresh and hands them to the same ColorPickerDrag, which remembers between frames which
 * pointer it follows. What was picked is then read back from the picker's marker and colour.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/ui/ColorPicker.h"
#include "platform/ui/ColorPickerDrag.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/WidgetList.h"

using namespace bl;

namespace {

Pointer pointer(int id, Vec2 at, bool down, bool pressed = false) {
    Pointer p;
    p.id = id;
    p.position = at;
    p.down = down;
    p.pressed = pressed;
    return p;
}

// A 600 x 120 picker at the top left corner of a 1280 x 720 screen.
struct ColorPickerDragTest : testing::Test {
    Engine engine;
    ColorPicker* picker = nullptr;
    ColorPickerDrag drag;

    ColorPickerDragTest() {
        GameObject& o = engine.createObject("picker");
        UiRect& r = o.addComponent<UiRect>();
        r.anchor = Anchor::TopLeft;
        r.size = {600, 120};
        picker = &o.addComponent<ColorPicker>();
    }
    void frame(std::vector<Pointer> pointers, std::function<bool(int)> taken = {}) {
        drag.update(WidgetList::collect(engine, {1280, 720}), pointers, taken);
    }
};

TEST_F(ColorPickerDragTest, APointerThatGoesDownOnThePickerDragsTheColourUntilLifted) {
    frame({pointer(1, {400, 60}, true, true)});
    // The marker is a fraction of the rect: 400 of 600 across, 60 of 120 down.
    EXPECT_NEAR(picker->marker().x, 400 / 600.0f, 1e-4);
    EXPECT_EQ(picker->color(), ColorPicker::colourAt({400 / 600.0f, 0.5f}));
    frame({pointer(1, {900, 200}, true)});
    EXPECT_EQ(picker->marker(), (Vec2{1, 1})) << "dragged past the edge: the corner";
    frame({pointer(1, {900, 200}, false)});
    // Down but not newly pressed, so the lift one frame earlier has ended the drag for good.
    frame({pointer(1, {300, 30}, true)});
    EXPECT_EQ(picker->marker(), (Vec2{1, 1})) << "a pointer that went down elsewhere picks nothing";
}

TEST_F(ColorPickerDragTest, APointerTakenByAButtonOrDownOutsidePicksNothing) {
    Color before = picker->color();
    frame({pointer(1, {300, 60}, true, true)}, [](int) { return true; });
    frame({pointer(2, {300, 400}, true, true)});
    // Sliding onto the picker while held is no press on it.
    frame({pointer(2, {300, 60}, true)});
    EXPECT_EQ(picker->color(), before);
}

}  // namespace
