/*
 * Turns a widget's anchor, offset and size into screen pixels. UiLayout::of picks the form of
 * screen and a single scale from its size and density; screenRect then takes the rect of the
 * nearest ancestor that has a UiRect, recursively, swaps in the values of that form's placement,
 * and hands the result to place() for the arithmetic. Nothing is cached, so each call climbs the
 * tree again.
 */
#include "platform/ui/UiRect.h"

#include <algorithm>

#include "platform/core/GameObject.h"

namespace bl {

UiLayout UiLayout::of(Vec2 screen, float pixelsPerPoint, bool touch) {
    UiLayout layout;
    layout.screen = screen;
    float ppp = std::max(pixelsPerPoint, 0.01f);
    // A 2532 x 1170 touch screen at 3 pixels a point is 390 points on its short side, so a phone;
    // its scale is min(2.20, 2.21) and its minTouch 144.
    bool phone = touch && std::min(screen.x, screen.y) / ppp < kPhoneShortSide;
    Vec2 reference{1280, 720};
    if (phone) {
        layout.form = screen.x >= screen.y ? Form::Phone : Form::Upright;
        reference = layout.form == Form::Phone ? Vec2{1150, 530} : Vec2{530, 1150};
    }
    layout.scale = std::min(screen.x / reference.x, screen.y / reference.y);
    layout.touch = touch;
    if (touch) layout.minTouch = kTouchPoints * ppp;
    return layout;
}

ScreenRect UiRect::place(Anchor anchor, Vec2 offset, Vec2 size, ScreenRect parent, float scale) {
    if (anchor == Anchor::Stretch) {
        // Here the offset is an inset taken from both sides, and size is ignored.
        return {parent.x + offset.x * scale, parent.y + offset.y * scale,
                parent.w - 2 * offset.x * scale, parent.h - 2 * offset.y * scale};
    }
    int i = static_cast<int>(anchor);
    // The enum's order is a 3 x 3 grid read row by row: Right is 5, so ax = 1 and ay = 0.5.
    // Reordering Anchor would move widgets.
    float ax = (i % 3) * 0.5f, ay = (i / 3) * 0.5f;
    float w = size.x * scale, h = size.y * scale;
    // The rect keeps inside the parent at its anchor: a top-left anchor puts its corner there.
    float cx = parent.x + parent.w * ax + (0.5f - ax) * w + offset.x * scale;
    float cy = parent.y + parent.h * ay + (0.5f - ay) * h + offset.y * scale;
    return {cx - w / 2, cy - h / 2, w, h};
}

const UiPlacement* UiRect::placementOn(const UiLayout& layout) const {
    if (layout.form == UiLayout::Form::Wide) return nullptr;
    const std::optional<UiPlacement>& own = layout.form == UiLayout::Form::Phone ? phone : upright;
    return own ? &*own : nullptr;
}

bool UiRect::hiddenOn(const UiLayout& layout) const {
    const UiPlacement* own = placementOn(layout);
    return own && own->hidden;
}

ScreenRect UiRect::screenRect(const UiLayout& layout) const {
    ScreenRect parent{0, 0, layout.screen.x, layout.screen.y};
    for (const Transform* t = transform().parent(); t; t = t->parent())
        if (const UiRect* p = t->gameObject().getComponent<UiRect>()) {
            parent = p->screenRect(layout);
            break;
        }
    const UiPlacement* own = placementOn(layout);
    if (!own) return place(anchor, offset, size, parent, layout.scale);
    return place(own->anchor.value_or(anchor), own->offset.value_or(offset), own->size.value_or(size), parent,
                 layout.scale);
}

}  // namespace bl
