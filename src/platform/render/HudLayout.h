#pragma once
// Screen rectangles for the HUD, in pixels with the origin top-left and y going down. Layouts
// pin a rectangle to one of nine anchors of the screen so they fit any window size.

#include <cstdint>
#include <string_view>

#include "platform/math/Vec.h"

namespace bl {

struct Rect {
    float x = 0, y = 0, w = 0, h = 0;

    constexpr Vec2 min() const { return {x, y}; }
    constexpr Vec2 max() const { return {x + w, y + h}; }
    constexpr Vec2 size() const { return {w, h}; }
    constexpr Vec2 centre() const { return {x + w * 0.5f, y + h * 0.5f}; }
    // Edges included on the top-left, excluded on the bottom-right, so that neighbours
    // sharing an edge never both contain a point.
    constexpr bool contains(Vec2 p) const { return p.x >= x && p.y >= y && p.x < x + w && p.y < y + h; }
    constexpr bool operator==(const Rect&) const = default;
};

enum class HudAnchor : uint8_t {
    TopLeft, Top, TopRight,
    Left, Centre, Right,
    BottomLeft, Bottom, BottomRight
};

enum class HAlign : uint8_t { Left, Centre, Right };
enum class VAlign : uint8_t { Top, Middle, Bottom };

// A `size` rectangle whose own anchor point sits on the screen's anchor point, moved by
// `offset` (+x right, +y down): TopLeft with offset (10, 10) is 10 px in from the corner,
// BottomRight needs (-10, -10) for the same.
Rect anchoredRect(HudAnchor anchor, Vec2 offset, Vec2 size, Vec2 screen);
// A `size` rectangle placed inside `outer` by the two alignments.
Rect alignedRect(const Rect& outer, Vec2 size, HAlign h, VAlign v);
// "TopLeft", "Top", ..., "Centre" (or "Center"), ..., "BottomRight", without case; false if unknown.
bool anchorFromName(std::string_view name, HudAnchor& out);

}  // namespace bl
