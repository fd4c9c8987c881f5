/*
 * Turns a widget's anchor, offset and size into a pixel rect. screenRect looks up the hierarchy
 * for the nearest ancestor with a UiRect, resolves that one first by recursion and passes its rect
 * to place; without one, the whole screen is the parent.
 */
#include "platform/ui/UiRect.h"

#include <algorithm>

#include "platform/core/GameObject.h"

namespace bl {

float UiRect::uiScale(Vec2 screen) { return std::min(screen.x / 1280.0f, screen.y / 720.0f); }

ScreenRect UiRect::place(Anchor anchor, Vec2 offset, Vec2 size, ScreenRect parent, float scale) {
    // Size is ignored here: offset is the margin on both opposite sides.
    if (anchor == Anchor::Stretch) {
        return {parent.x + offset.x * scale, parent.y + offset.y * scale,
                parent.w - 2 * offset.x * scale, parent.h - 2 * offset.y * scale};
    }
    // The enum's order is a 3 by 3 grid: Right is 5, so ax is 1 and ay 0.5.
    int i = static_cast<int>(anchor);
    float ax = (i % 3) * 0.5f, ay = (i / 3) * 0.5f;
    float w = size.x * scale, h = size.y * scale;
    // The rect keeps inside the parent at its anchor: a top-left anchor puts its corner there.
    float cx = parent.x + parent.w * ax + (0.5f - ax) * w + offset.x * scale;
    float cy = parent.y + parent.h * ay + (0.5f - ay) * h + offset.y * scale;
    return {cx - w / 2, cy - h / 2, w, h};
}

ScreenRect UiRect::screenRect(Vec2 screen) const {
    ScreenRect parent{0, 0, screen.x, screen.y};
    for (const Transform* t = transform().parent(); t; t = t->parent())
        if (const UiRect* p = t->gameObject().getComponent<UiRect>()) {
            parent = p->screenRect(screen);
            break;
        }
    return place(anchor, offset, size, parent, uiScale(screen));
}

}  // namespace bl
