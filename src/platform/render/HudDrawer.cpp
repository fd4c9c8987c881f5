#include "platform/render/HudDrawer.h"

#include <algorithm>

#include "platform/render/Hud.h"

namespace bl {

namespace {

Rect rectOf(const HudItem& item) { return {item.x, item.y, item.w, item.h}; }

FillDirection directionOf(HudItem::Fill fill) {
    // The Hud fills along an edge only; a radial fill shows as a bar rising from the bottom,
    // which reads the same way for a cooldown.
    return fill == HudItem::Fill::Horizontal ? FillDirection::LeftToRight : FillDirection::BottomToTop;
}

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
                if (button(item)) clicked.push_back(i);
                break;
            case HudItem::Kind::Joystick: joystick(item); break;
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
    hud_.image(rectOf(item), style);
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
    // The sizes Hud::button uses: the label at 42 % of the height, the hint at 24 %.
    float labelWidth = item.text.empty() ? 0 : hud_.measureText(item.text, item.h * 0.42f).x;
    float hintSize = std::max(10.0f, item.h * 0.24f);
    float hintWidth = hud_.measureText(hint, hintSize).x;
    float pad = std::min(item.rounding * 0.5f, item.h * 0.1f) + 3;
    bool besideLabel = (item.w - labelWidth) * 0.5f >= hintWidth + 4;
    // Glyph boxes carry some empty space, so a quarter of the hint may reach into the label's.
    bool aboveLabel = pad * 0.5f + hintSize * 0.75f <= item.h * 0.29f;
    return hintWidth + 8 <= item.w && (besideLabel || aboveLabel);
}

bool HudDrawer::button(const HudItem& item) {
    ButtonStyle style;
    style.colour = item.colour;
    style.textColour = item.textColour;
    style.label = item.text;
    std::string hint = item.keyHint.empty() ? "" : "[" + item.keyHint + "]";
    if (!hint.empty() && !hintFits(item, hint)) hint.clear();
    style.keyHint = hint;
    style.interactable = item.interactable;
    style.rounding = item.rounding;
    return hud_.button(item.id, rectOf(item), style).clicked;
}

void HudDrawer::joystick(const HudItem& item) {
    Vec2 centre = item.centre();
    float radius = std::max(item.radius, 4.0f);
    hud_.circle(centre, radius, {0, 0, 0, 0.18f});
    hud_.circle(centre, radius, {1, 1, 1, 0.55f}, std::max(2.0f, radius * 0.05f));
    Vec2 knob = centre + Vec2{item.stick.x, -item.stick.y} * radius;
    hud_.circle(knob, radius * 0.42f, {1, 1, 1, 0.7f});
    hud_.circle(knob, radius * 0.42f, {0.2f, 0.2f, 0.25f, 0.5f}, std::max(1.5f, radius * 0.03f));
}

}  // namespace bl
