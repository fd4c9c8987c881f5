/*
 * Pins down the conventions of the 4 x 4 matrices: the order in which products apply, which way
 * the axes point and what range depth covers. Points are sent through transformPoint, or through
 * project where a perspective is involved, and compared with values worked out by hand. In view
 * space +x is right, +y is up and +z is ahead.
 */
#include <gtest/gtest.h>

#include "platform/math/Mat4.h"

namespace bl {
namespace {

void expectNear(Vec3 a, Vec3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

void expectIdentity(const Mat4& m) {
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) EXPECT_NEAR(m.at(r, c), r == c ? 1.0f : 0.0f, 1e-4f) << r << "," << c;
}

TEST(Mat4, TrsScalesThenRotatesThenMoves) {
    Quat q = Quat::euler(0, 90, 0);
    Mat4 m = Mat4::trs({1, 2, 3}, q, {2, 1, 1});
    // (1, 0, 0) scaled to (2, 0, 0), turned right by 90 degrees to (0, 0, -2), then moved.
    expectNear(m.transformPoint({1, 0, 0}), Vec3{1, 2, 1});
    expectNear(m.transformPoint({0, 0, 1}), (q * Vec3{0, 0, 1}) + Vec3{1, 2, 3});
    // A direction is scaled and turned but not moved.
    expectNear(m.transformDirection({1, 0, 0}), Vec3{0, 0, -2});
}

TEST(Mat4, AProductAppliesTheRightHandMatrixFirst) {
    Mat4 moveThenScale = Mat4::scaling({2, 2, 2}) * Mat4::translation({1, 0, 0});
    // The origin moves to x = 1 and is then doubled to 2; in the other order it stays put and
    // moves to 1.
    expectNear(moveThenScale.transformPoint({0, 0, 0}), Vec3{2, 0, 0});
    Mat4 scaleThenMove = Mat4::translation({1, 0, 0}) * Mat4::scaling({2, 2, 2});
    expectNear(scaleThenMove.transformPoint({0, 0, 0}), Vec3{1, 0, 0});
}

TEST(Mat4, AnInverseUndoesItsMatrix) {
    Mat4 m = Mat4::trs({4, -2, 7}, Quat::euler(20, 130, -35), {1.5f, 0.5f, 3});
    // Checked from both sides, with uneven scales and a turn about three axes.
    expectIdentity(m * m.inverse());
    expectIdentity(m.inverse() * m);
    Mat4 p = Mat4::perspective(60, 16.0f / 9.0f, 0.3f, 1000);
    expectIdentity(p * p.inverse());
}

TEST(Mat4, ASingularMatrixInvertsToTheIdentity) {
    // Zero scale on y cannot be undone, so the result is the identity rather than infinities.
    expectIdentity(Mat4::scaling({1, 0, 1}).inverse());
}

TEST(Mat4, ThePerspectiveMapsTheNearAndFarPlanesOntoTheClipRange) {
    Mat4 p = Mat4::perspective(90, 1, 1, 100);
    EXPECT_NEAR(p.project({0, 0, 1}).z, -1.0f, 1e-5f);
    EXPECT_NEAR(p.project({0, 0, 100}).z, 1.0f, 1e-4f);
    // At 90 degrees, a point as far up as it is ahead sits on the top edge.
    EXPECT_NEAR(p.project({0, 10, 10}).y, 1.0f, 1e-5f);
    EXPECT_NEAR(p.project({10, 0, 10}).x, 1.0f, 1e-5f) << "+x is right on screen";
}

TEST(Mat4, ACameraTurnedRightSeesWhatIsOnItsRightOnTheRightOfTheScreen) {
    // Heading 90 looks along +x; the camera's right is then -z.
    Mat4 vp = Mat4::perspective(60, 1, 0.1f, 100) * Mat4::view({0, 0, 0}, Quat::euler(0, 90, 0));
    Vec3 ahead = vp.project({10, 0, 0});
    Vec3 right = vp.project({10, 0, -2});
    EXPECT_NEAR(ahead.x, 0, 1e-5f);
    // 2 to the right at 10 ahead is 0.2, divided by tan(30 degrees) about 0.35; a mirrored view
    // would make it negative.
    EXPECT_GT(right.x, 0.1f);
    EXPECT_GT(ahead.z, -1);
    EXPECT_LT(ahead.z, 1);
}

TEST(Mat4, LookAtPutsTheTargetStraightAhead) {
    Vec3 eye{3, 4, -5}, target{-2, 1, 6};
    Vec3 inView = Mat4::lookAt(eye, target).transformPoint(target);
    // A view matrix keeps lengths, so the target lies on +z at its true distance, about 12.45.
    expectNear(inView, Vec3{0, 0, distance(eye, target)});
    Vec3 above = Mat4::lookAt(eye, target).transformPoint(target + Vec3{0, 1, 0});
    EXPECT_GT(above.y, 0) << "world up stays up on screen";
}

}  // namespace
}  // namespace bl
