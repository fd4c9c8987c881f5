/*
 * Checks the rectangle arithmetic of the HUD layout with plain numbers, so no window is needed.
 * Anchored rects are placed against a screen size, aligned ones inside an outer rect, and both use
 * coordinates whose y grows downwards. The edge rule of Rect::contains and the reading of anchor
 * names follow.
 */
#include <gtest/gtest.h>

#include "platform/render/HudLayout.h"

namespace bl {
namespace {

struct AnchorCase {
    HudAnchor anchor;
    Vec2 offset;
    Rect expected;
};

TEST(HudLayout, AnchoredRectsSitOnTheirAnchorOfAnyScreen) {
    const Vec2 size{100, 50};
    const Vec2 screen{1280, 720};
    // Offsets are added as they stand, so a negative one pulls in from the right or bottom:
    // TopRight gives x = 1280 - 100 - 10 = 1170. Centred axes halve the space left over: (1280 -
    // 100) / 2 = 590 and (720 - 50) / 2 = 335.
    const AnchorCase cases[] = {
        {HudAnchor::TopLeft, {10, 20}, {10, 20, 100, 50}},
        {HudAnchor::Top, {0, 20}, {590, 20, 100, 50}},
        {HudAnchor::TopRight, {-10, 20}, {1170, 20, 100, 50}},
        {HudAnchor::Left, {10, 0}, {10, 335, 100, 50}},
        {HudAnchor::Centre, {0, 0}, {590, 335, 100, 50}},
        {HudAnchor::Centre, {30, -40}, {620, 295, 100, 50}},
        {HudAnchor::Right, {-10, 0}, {1170, 335, 100, 50}},
        {HudAnchor::BottomLeft, {10, -20}, {10, 650, 100, 50}},
        {HudAnchor::Bottom, {0, -20}, {590, 650, 100, 50}},
        {HudAnchor::BottomRight, {-10, -20}, {1170, 650, 100, 50}},
    };
    for (const AnchorCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.anchor));
        EXPECT_EQ(anchoredRect(c.anchor, c.offset, size, screen), c.expected);
    }
}

TEST(HudLayout, ARectAnchoredBottomRightFollowsTheScreenWhenItShrinks) {
    Rect big = anchoredRect(HudAnchor::BottomRight, {-10, -10}, {100, 50}, {1280, 720});
    Rect small = anchoredRect(HudAnchor::BottomRight, {-10, -10}, {100, 50}, {640, 360});
    // The far corner keeps its 10 px margin on both screens: 1280 - 10 = 1270 and 640 - 10 = 630.
    EXPECT_EQ(big.max(), (Vec2{1270, 710}));
    EXPECT_EQ(small.max(), (Vec2{630, 350}));
}

TEST(HudLayout, AlignedRectsSitInsideTheirOuterRect) {
    Rect outer{100, 100, 200, 100};
    EXPECT_EQ(alignedRect(outer, {50, 20}, HAlign::Left, VAlign::Top), (Rect{100, 100, 50, 20}));
    // Centred: 100 + (200 - 50) / 2 = 175 and 100 + (100 - 20) / 2 = 140.
    EXPECT_EQ(alignedRect(outer, {50, 20}, HAlign::Centre, VAlign::Middle), (Rect{175, 140, 50, 20}));
    EXPECT_EQ(alignedRect(outer, {50, 20}, HAlign::Right, VAlign::Bottom), (Rect{250, 180, 50, 20}));
}

TEST(HudLayout, RectsThatShareAnEdgeNeverBothContainAPoint) {
    Rect left{0, 0, 10, 10}, right{10, 0, 10, 10};
    EXPECT_TRUE(left.contains({9.99f, 5}));
    // The right edge is outside, so x = 10 belongs to the right-hand rect alone.
    EXPECT_FALSE(left.contains({10, 5}));
    EXPECT_TRUE(right.contains({10, 5}));
}

TEST(HudLayout, AnchorNamesAreReadWithoutCaseAndInBothSpellingsOfCentre) {
    HudAnchor a{};
    ASSERT_TRUE(anchorFromName("bottomright", a));
    EXPECT_EQ(a, HudAnchor::BottomRight);
    ASSERT_TRUE(anchorFromName("Center", a));
    EXPECT_EQ(a, HudAnchor::Centre);
    EXPECT_FALSE(anchorFromName("Middle", a));
}

}  // namespace
}  // namespace bl
