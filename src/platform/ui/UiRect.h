#pragma once
// Where a widget sits on screen: an anchor on its parent's rect (or the screen), an offset and
// a size in reference pixels (1280 x 720, scaled to fit the real screen). A phone's screen is
// laid out bigger (see UiLayout), and a widget may sit elsewhere there: `phone` for a phone held
// sideways, `upright` for one held upright, each changing only what it names.

#include <cstdint>
#include <optional>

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

// How one screen is laid out. A desktop window (or a tablet) fits the 1280 x 720 reference. A
// touch screen whose shorter side is under 600 CSS pixels is a phone: the reference shrinks to
// 1150 x 530 (530 x 1150 upright), so a 66-pixel row of the reference is 48 CSS pixels on a
// 390-pixel-high phone, and every button's touch area is at least 48 CSS pixels (about 9 mm).
struct UiLayout {
    enum class Form : uint8_t { Wide, Phone, Upright };
    static constexpr float kTouchPoints = 48;
    static constexpr float kPhoneShortSide = 600;

    Vec2 screen;
    float scale = 1;      // pixels per reference pixel
    Form form = Form::Wide;
    bool touch = false;
    float minTouch = 0;   // pixels a button's touch area takes at least

    // `pixelsPerPoint`: screen pixels per CSS pixel (the browser's device pixel ratio, 1 on a
    // desktop); `touch`: the screen can be touched.
    static UiLayout of(Vec2 screen, float pixelsPerPoint = 1, bool touch = false);
};

// A placement for one form of screen: what it leaves out stays as the widget's own.
struct UiPlacement {
    std::optional<Anchor> anchor;
    std::optional<Vec2> offset;
    std::optional<Vec2> size;
    bool hidden = false;  // left out there, with everything in it

    template <class T> static void describe(T& t) {
        t.field("anchor", &UiPlacement::anchor)
            .field("offset", &UiPlacement::offset)
            .field("size", &UiPlacement::size)
            .field("hidden", &UiPlacement::hidden);
    }
};

class UiRect : public Component {
public:
    Anchor anchor = Anchor::Center;
    Vec2 offset;        // from the anchor point to the rect's centre; +y is down
    Vec2 size{100, 40};
    int order = 0;      // drawn above lower orders among siblings
    std::optional<UiPlacement> phone;    // on a phone held sideways
    std::optional<UiPlacement> upright;  // on a phone held upright

    template <class T> static void describe(T& t) {
        t.field("anchor", &UiRect::anchor)
            .field("offset", &UiRect::offset)
            .field("size", &UiRect::size)
            .field("order", &UiRect::order)
            .field("phone", &UiRect::phone)
            .field("upright", &UiRect::upright);
    }

    // The rect on a screen of `screen` pixels, inside the parent widget's rect if there is one.
    ScreenRect screenRect(Vec2 screen) const { return screenRect(UiLayout::of(screen)); }
    ScreenRect screenRect(const UiLayout& layout) const;
    // The widget's placement for that form leaves it out.
    bool hiddenOn(const UiLayout& layout) const;
    static float uiScale(Vec2 screen) { return UiLayout::of(screen).scale; }
    static ScreenRect place(Anchor anchor, Vec2 offset, Vec2 size, ScreenRect parent, float scale);

private:
    // The placement the widget has for that form of screen; null on a wide one or when it has none.
    const UiPlacement* placementOn(const UiLayout& layout) const;
};

}  // namespace bl
