#pragma once
// Where a widget sits on screen: an anchor on its parent's rect (or the screen), an offset and
// a size in reference pixels (1280 x 720, scaled to fit the real screen).

#include "platform/content/EnumNames.h"
#include "platform/core/Component.h"
#include "platform/math/Vec.h"

namespace bl {

enum class Anchor { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight, Stretch };

template <> struct EnumNames<Anchor> {
    static constexpr std::pair<Anchor, const char*> values[] = {
        {Anchor::TopLeft, "TopLeft"}, {Anchor::Top, "Top"}, {Anchor::TopRight, "TopRight"},
        {Anchor::Left, "Left"}, {Anchor::Center, "Center"}, {Anchor::Right, "Right"},
        {Anchor::BottomLeft, "BottomLeft"}, {Anchor::Bottom, "Bottom"},
        {Anchor::BottomRight, "BottomRight"}, {Anchor::Stretch, "Stretch"}};
};

struct ScreenRect {
    float x = 0, y = 0, w = 0, h = 0;  // pixels, y down
    bool contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
};

class UiRect : public Component {
public:
    Anchor anchor = Anchor::Center;
    Vec2 offset;        // from the anchor point to the rect's centre; +y is down
    Vec2 size{100, 40};
    int order = 0;      // drawn above lower orders among siblings

    template <class T> static void describe(T& t) {
        t.field("anchor", &UiRect::anchor)
            .field("offset", &UiRect::offset)
            .field("size", &UiRect::size)
            .field("order", &UiRect::order);
    }

    // The rect on a screen of `screen` pixels, inside the parent widget's rect if there is one.
    ScreenRect screenRect(Vec2 screen) const;
    static float uiScale(Vec2 screen);
    static ScreenRect place(Anchor anchor, Vec2 offset, Vec2 size, ScreenRect parent, float scale);
};

}  // namespace bl
