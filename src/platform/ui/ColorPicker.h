#pragma once
// A colour picker: a rectangle of every hue from left to right, each from white at the top
// through its full colour in the middle to black at the bottom. A pointer that goes down on it
// and drags picks the colour under it; the swatch image always shows the colour picked.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vec.h"

namespace bl {

class Image;

class ColorPicker : public Component {
public:
    Ref<Image> swatch;

    template <class T> static void describe(T& t) {
        t.field("swatch", &ColorPicker::swatch)
            .template property<Color>(
                "color", [](const ColorPicker& p) { return p.color(); },
                [](ColorPicker& p, const Color& c) { p.setColor(c); })
            .template property<Vec2>("marker", [](const ColorPicker& p) { return p.marker(); });
    }

    // The colour picked last.
    Color color() const { return color_; }
    // Sets the colour from outside (the swatch follows; the marker goes to its nearest place).
    void setColor(Color c);
    // Picks the colour at `at` across the control, (0, 0) top left to (1, 1) bottom right.
    void pick(Vec2 at);
    // Where the marker sits, as `pick` takes it.
    Vec2 marker() const { return marker_; }

    static Color colourAt(Vec2 at);
    // The place whose colour is nearest to `c` (its hue across, its lightness down).
    static Vec2 placeOf(Color c);

    void start() override;

private:
    void showOnSwatch();

    Color color_{1, 1, 1, 1};
    Vec2 marker_{0, 0};
};

}  // namespace bl
