/*
 * Turns a frame's list of HudItem records into calls on the Hud. draw() walks the list once and
 * hands each item to the painter for its kind; all of them paint through the one hud_, so a later
 * item covers an earlier one. Nothing is kept here between frames: position, focus, marker and
 * stick arrive with the item. Only buttons report back, as click counts that draw() turns into
 * item indices.
 */
#include "platform/render/HudDrawer.h"

#include <algorithm>

#include "platform/render/Hud.h"
#include "platform/ui/ColorPicker.h"

namespace bl {

namespace {

Rect rectOf(const HudItem& item) { return {item.x, item.y, item.w, item.h}; }

FillDirection directionOf(HudItem::Fill fill) {
    // The Hud fills along an edge only; a radial fill shows as a bar rising from the bottom,
    // which reads the same way for a cooldown.
    return fill == HudItem::Fill::Horizontal ? FillDirection::LeftToRight : FillDirection::BottomToTop;
}

// Whatever is neither Left nor Right is centred, so a value added to the enum later still lands
// somewhere.
HAlign hAlignOf(HudItem::Align a) {
    switch (a) {
        case HudItem::Align::Left: return HAlign::Left;
        case HudItem::Align::Right: return HAlign::Right;
        default: return HAlign::Centre;
    }
}

}  // namespace

std::vector<size_t> HudDrawer::draw(const std::vector<HudItem>& items) {
    std::vector<size_t> clicked;
    for (size_t i = 0; i < items.size(); ++i) {
        const HudItem& item = items[i];
        switch (item.kind) {
            case HudItem::Kind::Panel: panel(item); break;
            case HudItem::Kind::Text: text(item); break;
            case HudItem::Kind::Button:
                // Button 4 clicked twice in one frame puts 4 in the result twice, so callers must
                // not treat the list as a set.
                for (int n = button(item); n > 0; --n) clicked.push_back(i);
                break;
            case HudItem::Kind::Joystick: joystick(item); break;
            case HudItem::Kind::ColorPicker: colorPicker(item); break;
        }
    }
    return clicked;
}

void HudDrawer::panel(const HudItem& item) {
    ImageStyle style;
    style.colour = item.colour;
    style.fill = item.fill;
    style.direction = directionOf(item.fillMethod);
    style.rounding = item.rounding;
    // Calling an empty std::function throws, so pictureOf is tested first. A result of 0 is the
    // field's default and means no picture.
    if (const RenderTexture* t = item.renderTexture.get(); t && pictureOf) style.framebufferTexture = pictureOf(*t);
    hud_.image(rectOf(item), style);
    if (item.picture.pattern != Pattern::None && item.fill > 0) picture(item);
}

void HudDrawer::picture(const HudItem& item) {
    // The marks of the texture, a sixth of the picture's height each, darkened by its strength.
    const Texture& t = item.picture;
    Color mark{item.colour.r * 0.15f, item.colour.g * 0.15f, item.colour.b * 0.15f,
               item.colour.a * std::clamp(t.strength, 0.0f, 1.0f)};
    // A 200 x 120 panel has cells of 20, giving 11 columns and 7 rows. The extra one of each
    // covers a remainder and is clipped away when there is none. The floor of 2 also keeps a zero
    // height from dividing by zero below.
    float cell = std::max(item.h / 6, 2.0f);
    int cols = static_cast<int>(item.w / cell) + 1, rows = static_cast<int>(item.h / cell) + 1;
    float inset = std::min(item.rounding, cell) * 0.3f;
    Rect inner{item.x + inset, item.y + inset, item.w - 2 * inset, item.h - 2 * inset};
    // Cuts a mark to the inner rect, which keeps marks away from rounded corners, and drops it
    // when nothing is left. The size is taken after both corners are clamped, so it is always
    // positive.
    auto square = [&](int c, int r, float w, float h) {
        float x = item.x + float(c) * cell, y = item.y + float(r) * cell;
        float x1 = std::min(x + w, inner.x + inner.w), y1 = std::min(y + h, inner.y + inner.h);
        x = std::max(x, inner.x);
        y = std::max(y, inner.y);
        if (x1 > x && y1 > y) hud_.image({x, y, x1 - x, y1 - y}, ImageStyle{.colour = mark});
    };
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            switch (t.pattern) {
                case Pattern::Checker:
                    if ((r + c) % 2) square(c, r, cell, cell);
                    break;
                case Pattern::Stripes:
                    // A stripe spans the full width, so it is drawn once per odd row, at the first
                    // column.
                    if (c == 0 && r % 2) square(0, r, item.w, cell);
                    break;
                case Pattern::Spots: {
                    Vec2 centre{item.x + (float(c) + 0.5f) * cell, item.y + (float(r) + 0.5f) * cell};
                    if (inner.contains(centre)) hud_.circle(centre, cell * 0.33f, mark);
                    break;
                }
                // The cell's own indices decide, with no random state: (0, 0) gives 0 and is
                // filled, (1, 0) gives 73, which leaves 1, and is not.
                case Pattern::Noise:
                    // A fixed scatter, the same every frame.
                    if (((c * 73 + r * 151) ^ (c * r * 37)) % 3 == 0) square(c, r, cell, cell);
                    break;
                case Pattern::None: break;
            }
        }
}

void HudDrawer::text(const HudItem& item) {
    TextStyle style;
    style.size = item.textSize;
    style.colour = item.textColour;
    style.h = hAlignOf(item.align);
    style.wrap = true;
    hud_.text(rectOf(item), item.text, style);
}

bool HudDrawer::hintFits(const HudItem& item, const std::string& hint) const {
    // The sizes Hud::button uses: the label at 42 % of the height, the hint at Hud::keyHintSize.
    float labelWidth = item.text.empty() ? 0 : hud_.measureText(item.text, item.h * 0.42f).x;
    float hintSize = Hud::keyHintSize(item.h);
    float hintWidth = hud_.measureText(hint, hintSize).x;
    // With a rounding of 12, a height of 60 gives a hint of 14.4 and a pad of 9: 4.5 + 10.8 = 15.3
    // is within 17.4, so it fits above the label. At 30 it needs 10.5 and has 8.7, so it must fit
    // beside it. The 0.29 is half of what a label of 0.42 leaves.
    float pad = std::min(item.rounding * 0.5f, item.h * 0.1f) + 3;
    bool besideLabel = (item.w - labelWidth) * 0.5f >= hintWidth + 4;
    // Glyph boxes carry some empty space, so a quarter of the hint may reach into the label's.
    bool aboveLabel = pad * 0.5f + hintSize * 0.75f <= item.h * 0.29f;
    return hintWidth + 8 <= item.w && (besideLabel || aboveLabel);
}

int HudDrawer::button(const HudItem& item) {
    ButtonStyle style;
    style.colour = item.colour;
    style.textColour = item.textColour;
    style.label = item.text;
    // ButtonStyle holds only a view of this text, so the string must be a named local that lives
    // until hud_.button returns.
    std::string hint = item.keyHint.empty() ? "" : "[" + item.keyHint + "]";
    if (!hint.empty() && !hintFits(item, hint)) hint.clear();
    style.keyHint = hint;
    style.interactable = item.interactable;
    style.covered = item.covered;
    style.rounding = item.rounding;
    // Converts two corners to origin and size; equal corners give an empty rect, which ButtonStyle
    // takes as the button itself.
    style.touch = {item.touchMin.x, item.touchMin.y, item.touchMax.x - item.touchMin.x, item.touchMax.y - item.touchMin.y};
    int clicks = hud_.button(item.id, rectOf(item), style).clicks;
    if (item.focused) {
        // A bright ring just outside the button, dark-edged so it reads on sky and grass alike.
        float ring = std::max(3.0f, item.h * 0.06f);
        // Growing each side by 1.5 rings adds 3 to the width and height. The radius grows by the
        // same 1.5, so the ring's corners stay concentric with the button's.
        Rect outer{item.x - ring * 1.5f, item.y - ring * 1.5f, item.w + ring * 3, item.h + ring * 3};
        hud_.rectOutline(outer, {0.1f, 0.1f, 0.1f, 0.85f}, ring + 2, item.rounding + ring * 1.5f);
        hud_.rectOutline(outer, {1.0f, 0.85f, 0.15f, 1}, ring, item.rounding + ring * 1.5f);
    }
    return clicks;
}

void HudDrawer::colorPicker(const HudItem& item) {
    // Small cells that blend the colours of ColorPicker::colourAt between their corners; a
    // quad is drawn as two triangles, so larger cells would show their diagonals.
    constexpr int kSpans = 36, kBands = 8;
    float band = item.h / kBands;
    for (int i = 0; i < kSpans; ++i) {
        float u0 = float(i) / kSpans, u1 = float(i + 1) / kSpans;
        float x0 = item.x + item.w * u0, x1 = item.x + item.w * u1;
        for (int b = 0; b < kBands; ++b) {
            float v0 = float(b) / kBands, v1 = float(b + 1) / kBands;
            // Adjoining cells ask for the same u and v at a shared edge, so their colours meet
            // without a seam.
            hud_.gradient({x0, item.y + band * b, x1 - x0, band}, ColorPicker::colourAt({u0, v0}),
                          ColorPicker::colourAt({u1, v0}), ColorPicker::colourAt({u1, v1}),
                          ColorPicker::colourAt({u0, v1}));
        }
    }
    hud_.rectOutline({item.x, item.y, item.w, item.h}, {0, 0, 0, 0.6f}, 2);
    Vec2 at{item.x + item.w * item.marker.x, item.y + item.h * item.marker.y};
    float r = std::max(6.0f, item.h * 0.05f);
    // A dark ring with a light one inside it shows on both pale and dark colours. The minimum of 6
    // keeps the inner radius at 4 or more.
    hud_.circle(at, r, {0, 0, 0, 0.8f}, 3);
    hud_.circle(at, r - 2, {1, 1, 1, 0.9f}, 2);
}

void HudDrawer::joystick(const HudItem& item) {
    Vec2 centre = item.centre();
    float radius = std::max(item.radius, 4.0f);
    hud_.circle(centre, radius, {0, 0, 0, 0.18f});
    hud_.circle(centre, radius, {1, 1, 1, 0.55f}, std::max(2.0f, radius * 0.05f));
    // The stick's y points up and the screen's down, hence the minus: stick (0, 1) with radius 100
    // puts the knob 100 pixels above the centre.
    Vec2 knob = centre + Vec2{item.stick.x, -item.stick.y} * radius;
    hud_.circle(knob, radius * 0.42f, {1, 1, 1, 0.7f});
    hud_.circle(knob, radius * 0.42f, {0.2f, 0.2f, 0.25f, 0.5f}, std::max(1.5f, radius * 0.03f));
}

}  // namespace bl
