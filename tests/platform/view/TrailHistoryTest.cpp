/*
 * Checks the list of recent positions behind a trail: update adds, moves or drops points by time,
 * lifetime and spacing, and points returns them oldest first.
 */
#include <gtest/gtest.h>

#include "platform/view/TrailHistory.h"

using namespace bl;

TEST(TrailHistory, PointsOlderThanTheLifetimeFallOffTheTail) {
    TrailHistory h;
    for (int i = 0; i <= 10; ++i) h.update({float(i), 0, 0}, i * 0.1, true, 0.35f);
    std::vector<Vec3> points = h.points();
    // The last update is at 1.0 with a lifetime of 0.35, so the points from 0.7 on remain: 7, 8, 9
    // and 10.
    ASSERT_EQ(points.size(), 4u);
    EXPECT_EQ(points.front(), (Vec3{7, 0, 0}));  // oldest first
    EXPECT_EQ(points.back(), (Vec3{10, 0, 0}));
}

TEST(TrailHistory, ASlowMoverDragsItsNewestPointInsteadOfAddingMore) {
    TrailHistory h;
    h.update({0, 0, 0}, 0.00, true, 1, 0.5f);
    h.update({0, 0, 0.1f}, 0.01, true, 1, 0.5f);
    h.update({0, 0, 0.2f}, 0.02, true, 1, 0.5f);
    h.update({0, 0, 0.3f}, 0.03, true, 1, 0.5f);
    EXPECT_EQ(h.points(), (std::vector<Vec3>{{0, 0, 0}, {0, 0, 0.3f}}));
    // This step goes past the 0.5 spacing, so a third point is added.
    h.update({0, 0, 0.8f}, 0.04, true, 1, 0.5f);
    EXPECT_EQ(h.points().size(), 3u);
}

TEST(TrailHistory, AfterEmissionStopsTheTrailFadesOutOverItsLifetime) {
    TrailHistory h;
    for (int i = 0; i < 5; ++i) h.update({float(i), 0, 0}, i * 0.1, true, 0.5f);
    h.update({9, 0, 0}, 0.55, false, 0.5f);
    // At 0.55 only the point from time 0 is older than 0.5.
    EXPECT_EQ(h.points().size(), 4u);
    EXPECT_EQ(h.points().back(), (Vec3{4, 0, 0}));  // no point where the bird went after stopping
    h.update({9, 0, 0}, 1.5, false, 0.5f);
    EXPECT_TRUE(h.empty());
}

TEST(TrailHistory, TheHistoryStaysShortHoweverLongTheLifetime) {
    TrailHistory h;
    // A lifetime of 100 outlasts the 5 seconds covered here, so only the size limit drops points,
    // from the old end.
    for (int i = 0; i < 500; ++i) h.update({float(i), 0, 0}, i * 0.01, true, 100);
    EXPECT_EQ(h.points().size(), TrailHistory::kMaxPoints);
    EXPECT_EQ(h.points().back(), (Vec3{499, 0, 0}));
}
