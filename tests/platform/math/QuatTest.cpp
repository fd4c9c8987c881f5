/*
 * Checks the signs and ranges of rotations: which way positive heading and pitch turn, how angles
 * read back, and that a look rotation points forward along a direction.
 */
#include "platform/math/Quat.h"

#include <gtest/gtest.h>

using namespace bl;

namespace {

void expectNear(Vec3 a, Vec3 b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

}  // namespace

TEST(Quat, PositiveHeadingTurnsForwardToTheRight) {
    expectNear(Quat::euler(0, 90, 0) * Vec3::forward(), Vec3::right());
}

TEST(Quat, PositivePitchTurnsForwardDown) {
    expectNear(Quat::euler(90, 0, 0) * Vec3::forward(), {0, -1, 0});
}

TEST(Quat, EulerAnglesReadBackInZeroTo360) {
    struct Case { Vec3 in, out; };
    // Negative angles come back with 360 added, so -10 reads 350, and 370 reads 10. A heading of
    // 180 must not come back as a mix of pitch and roll.
    const Case cases[] = {
        {{10, 20, 30}, {10, 20, 30}},
        {{-10, -20, -30}, {350, 340, 330}},
        {{0, 370, 0}, {0, 10, 0}},
        {{45, 180, 0}, {45, 180, 0}},
        {{0, 0, 0}, {0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.in.x << "," << c.in.y << "," << c.in.z);
        expectNear(Quat::euler(c.in).eulerAngles(), c.out, 0.01f);
    }
}

TEST(Quat, LookRotationFacesTheTarget) {
    // Includes a half turn and a direction almost straight up, where an upright reference is
    // nearly parallel to it.
    Vec3 dirs[] = {{1, 0, 0}, {0, 0, -1}, {1, 1, 1}, {0, 1, 0.001f}};
    for (Vec3 d : dirs) expectNear(Quat::lookRotation(d) * Vec3::forward(), d.normalized());
}
