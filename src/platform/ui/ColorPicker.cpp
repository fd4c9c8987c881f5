#include "platform/ui/ColorPicker.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/Widgets.h"

namespace bl {

namespace {

// The pure colour of hue h (0 to 1 round the wheel: red, yellow, green, cyan, blue, magenta).
Color hueColour(float h) {
    float x = std::fmod(std::max(h, 0.0f), 1.0f) * 6;
    auto channel = [&](float offset) {
        float d = std::fmod(x + offset, 6.0f);
        return std::clamp(std::abs(d - 3) - 1, 0.0f, 1.0f);
    };
    return {channel(0), channel(4), channel(2), 1};
}

Color mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1};
}

}  // namespace

Color ColorPicker::colourAt(Vec2 at) {
    float x = std::clamp(at.x, 0.0f, 1.0f), y = std::clamp(at.y, 0.0f, 1.0f);
    Color pure = hueColour(x);
    if (y < 0.5f) return mix({1, 1, 1, 1}, pure, y * 2);
    return mix(pure, {0, 0, 0, 1}, (y - 0.5f) * 2);
}

Vec2 ColorPicker::placeOf(Color c) {
    float hi = std::max({c.r, c.g, c.b}), lo = std::min({c.r, c.g, c.b});
    float lightness = (hi + lo) / 2;
    float hue = 0;
    if (float d = hi - lo; d > 1e-5f) {
        if (hi == c.r) hue = std::fmod((c.g - c.b) / d + 6, 6.0f);
        else if (hi == c.g) hue = (c.b - c.r) / d + 2;
        else hue = (c.r - c.g) / d + 4;
        hue /= 6;
    }
    return {hue, 1 - lightness};
}

// The swatch's own colour is where the picker starts, so a designer sets one colour, not two.
void ColorPicker::start() {
    if (Image* s = swatch.get()) setColor(s->color);
}

void ColorPicker::setColor(Color c) {
    color_ = c;
    marker_ = placeOf(c);
    showOnSwatch();
}

void ColorPicker::pick(Vec2 at) {
    marker_ = {std::clamp(at.x, 0.0f, 1.0f), std::clamp(at.y, 0.0f, 1.0f)};
    color_ = colourAt(marker_);
    showOnSwatch();
}

void ColorPicker::showOnSwatch() {
    if (Image* s = swatch.get()) s->color = color_;
}

}  // namespace bl
