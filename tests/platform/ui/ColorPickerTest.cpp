/*
 * Checks how the colour picker turns a place into a colour and back, then how the live component
 * shares its colour with a swatch. The first test needs no engine: it calls colourAt and sends the
 * result back through placeOf. The second ticks an engine once before it reads, picks and sets
 * colours.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/ui/ColorPicker.h"
#include "platform/ui/Widgets.h"

using namespace bl;

namespace {

void expectColour(Color got, Color want) {
    EXPECT_NEAR(got.r, want.r, 1e-4);
    EXPECT_NEAR(got.g, want.g, 1e-4);
    EXPECT_NEAR(got.b, want.b, 1e-4);
}

TEST(ColorPicker, HuesRunAcrossAndLightnessDown) {
    struct Case { Vec2 at; Color colour; };
    // Across is hue and down is falling lightness: at {0, 0.25} the hue is red and the lightness
    // 0.75, which gives {1, 0.5, 0.5}.
    const Case cases[] = {
        {{0, 0}, {1, 1, 1, 1}},          {{0.7f, 0}, {1, 1, 1, 1}},      {{0.3f, 1}, {0, 0, 0, 1}},
        {{0, 0.5f}, {1, 0, 0, 1}},       {{1 / 6.0f, 0.5f}, {1, 1, 0, 1}}, {{1 / 3.0f, 0.5f}, {0, 1, 0, 1}},
        {{0.5f, 0.5f}, {0, 1, 1, 1}},    {{2 / 3.0f, 0.5f}, {0, 0, 1, 1}}, {{5 / 6.0f, 0.5f}, {1, 0, 1, 1}},
        {{0, 0.25f}, {1, 0.5f, 0.5f, 1}}, {{2 / 3.0f, 0.75f}, {0, 0, 0.5f, 1}},
        {{-3, 7}, {0, 0, 0, 1}},  // outside the control: its nearest edge
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.at.x << ", " << c.at.y);
        expectColour(ColorPicker::colourAt(c.at), c.colour);
        // The way back is compared by colour, not by place, and only for points inside the
        // control.
        if (c.at.x >= 0 && c.at.x < 1 && c.at.y > 0 && c.at.y < 1)
            expectColour(ColorPicker::colourAt(ColorPicker::placeOf(c.colour)), c.colour);
    }
}

TEST(ColorPicker, APickShowsOnTheSwatchAndSettingAColourMovesTheMarker) {
    Engine engine;
    GameObject& o = engine.createObject("picker");
    Image& swatch = engine.createObject("swatch").addComponent<Image>();
    ColorPicker& picker = o.addComponent<ColorPicker>();
    swatch.color = {0, 1, 0, 1};
    picker.swatch = &swatch;
    engine.tick(0.025);
    expectColour(picker.color(), {0, 1, 0, 1});
    EXPECT_NEAR(picker.marker().x, 1 / 3.0f, 1e-4) << "the picker starts on its swatch's colour";
    picker.pick({2 / 3.0f, 0.5f});
    expectColour(picker.color(), {0, 0, 1, 1});
    expectColour(swatch.color, {0, 0, 1, 1});
    Color grey{0.54f, 0.58f, 0.65f, 1};
    picker.setColor(grey);
    EXPECT_EQ(picker.color(), grey) << "a colour set from outside is kept exactly";
    EXPECT_EQ(swatch.color, grey);
    // Lightness is the mean of the largest and smallest channel, here 0.595, so the marker sits at
    // 0.405.
    EXPECT_NEAR(picker.marker().y, 1 - (0.65f + 0.54f) / 2, 1e-4);
}

}  // namespace
