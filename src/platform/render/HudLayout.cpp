/*
 * Places rectangles by fractions: an anchor or alignment becomes 0, 0.5 or 1, which then scales
 * the space left over beside the rectangle. Anchor names map to the enum through a table.
 */
#include "platform/render/HudLayout.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace bl {

namespace {

// 0, 0.5 or 1 of the way across (x) and down (y) for each anchor.
Vec2 anchorFraction(HudAnchor a) {
    // The anchors are numbered row by row: Right is 5, so 5 % 3 = 2 gives x = 1 and 5 / 3 = 1
    // gives y = 0.5.
    int i = static_cast<int>(a);
    return {0.5f * float(i % 3), 0.5f * float(i / 3)};
}

float alignFraction(HAlign h) { return 0.5f * float(static_cast<int>(h)); }
float alignFraction(VAlign v) { return 0.5f * float(static_cast<int>(v)); }

bool sameIgnoringCase(std::string_view a, std::string_view b) {
    // The sizes are compared first because std::equal reads as many characters from b as a has.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

}  // namespace

Rect anchoredRect(HudAnchor anchor, Vec2 offset, Vec2 size, Vec2 screen) {
    Vec2 f = anchorFraction(anchor);
    // BottomRight with offset (-10, -10) and size 100 x 50 on an 800 x 600 screen gives x = 700 -
    // 10 = 690 and y = 550 - 10 = 540.
    return {(screen.x - size.x) * f.x + offset.x, (screen.y - size.y) * f.y + offset.y, size.x, size.y};
}

Rect alignedRect(const Rect& outer, Vec2 size, HAlign h, VAlign v) {
    return {outer.x + (outer.w - size.x) * alignFraction(h),
            outer.y + (outer.h - size.y) * alignFraction(v), size.x, size.y};
}

bool anchorFromName(std::string_view name, HudAnchor& out) {
    // The order must match HudAnchor, since the index is cast to it.
    constexpr std::array<std::string_view, 9> names = {
        "TopLeft", "Top", "TopRight", "Left", "Centre", "Right", "BottomLeft", "Bottom", "BottomRight"};
    if (sameIgnoringCase(name, "Center")) name = "Centre";
    for (size_t i = 0; i < names.size(); ++i) {
        if (sameIgnoringCase(name, names[i])) {
            out = static_cast<HudAnchor>(i);
            return true;
        }
    }
    // `out` keeps its former value here.
    return false;
}

}  // namespace bl
