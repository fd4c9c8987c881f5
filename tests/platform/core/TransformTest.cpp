/*
 * Checks how a transform turns local values into world values and back through its parents. Poses
 * are set on small hierarchies and compared with positions worked out by hand, within a small
 * tolerance because rotations leave rounding errors. The last test repeats one world read after a
 * chain of changes, to catch a kept value that was not refreshed.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/core/Engine.h"

using namespace bl;

namespace {

void expectNear(Vec3 a, Vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

}  // namespace

TEST(TransformTest, ChildrenFollowTheirParentsPoseAndScale) {
    Engine e;
    GameObject& parent = e.createObject("parent");
    GameObject& child = e.createObject("child", &parent);
    parent.transform().setPosition({10, 0, 0});
    parent.transform().setEulerAngles({0, 90, 0});
    parent.transform().setLocalScale({2, 2, 2});
    child.transform().setLocalPosition({0, 0, 1});
    // The local (0, 0, 1) is doubled to (0, 0, 2), turned 90 degrees about y to (2, 0, 0), then
    // moved by the parent's 10.
    expectNear(child.transform().position(), {12, 0, 0});
    expectNear(child.transform().forward(), {1, 0, 0});

    child.transform().setPosition({10, 5, 0});
    // The child is 5 above its parent in the world, and the parent's scale of 2 halves that to
    // 2.5. The turn about y leaves height alone.
    expectNear(child.transform().localPosition(), {0, 2.5f, 0});
    expectNear(child.transform().lossyScale(), {2, 2, 2});
}

TEST(TransformTest, ReparentingKeepsTheWorldPoseWhenAsked) {
    Engine e;
    GameObject& a = e.createObject("a");
    GameObject& b = e.createObject("b");
    a.transform().setPosition({5, 0, 0});
    b.transform().setPosition({1, 2, 3});
    // With no second argument the world pose is kept, so the local position becomes (1, 2, 3) -
    // (5, 0, 0) = (-4, 2, 3).
    b.transform().setParent(&a.transform());
    expectNear(b.transform().position(), {1, 2, 3});
    b.transform().setParent(nullptr, false);
    // Passing false keeps the local values instead, and without a parent they are read as world
    // values.
    expectNear(b.transform().position(), {-4, 2, 3});
    EXPECT_EQ(a.transform().childCount(), 0);
}

TEST(TransformTest, TranslateInTheObjectsOwnFrame) {
    Engine e;
    Transform& t = e.createObject("t").transform();
    t.setEulerAngles({0, 90, 0});
    // Own frame is the default: after the 90 degree turn, local z points along world x.
    t.translate({0, 0, 2});
    expectNear(t.position(), {2, 0, 0});
    t.translate({0, 0, 2}, Space::World);
    expectNear(t.position(), {2, 0, 2});
}

TEST(TransformTest, LookAtAndRotate) {
    Engine e;
    Transform& t = e.createObject("t").transform();
    t.setPosition({1, 0, 1});
    t.lookAt({1, 0, -5});
    expectNear(t.forward(), {0, 0, -1});
    EXPECT_NEAR(t.eulerAngles().y, 180, 1e-3f);
    t.rotate({0, 45, 0});
    EXPECT_NEAR(t.eulerAngles().y, 225, 1e-3f);
}

TEST(TransformTest, FindsDescendantsByPath) {
    Engine e;
    GameObject& root = e.createObject("root");
    GameObject& body = e.createObject("Body", &root);
    GameObject& head = e.createObject("Head", &body);
    EXPECT_EQ(root.transform().find("Body/Head"), &head.transform());
    // A bare name matches direct children only; Head lies one level deeper and needs its full
    // path.
    EXPECT_EQ(root.transform().find("Head"), nullptr);
}

// World values are kept between reads: every kind of change above a transform must reach it.
TEST(TransformTest, AWorldPoseReadEarlierFollowsEveryLaterChangeAboveIt) {
    Engine e;
    GameObject& top = e.createObject("top");
    GameObject& mid = e.createObject("mid", &top);
    GameObject& leaf = e.createObject("leaf", &mid);
    GameObject& other = e.createObject("other");
    other.transform().setPosition({0, 100, 0});
    leaf.transform().setLocalPosition({0, 0, 1});
    struct Case {
        const char* name;
        std::function<void()> change;
        Vec3 expected;
    };
    const Case cases[] = {
        {"top moved", [&] { top.transform().setPosition({10, 0, 0}); }, {10, 0, 1}},
        {"top turned", [&] { top.transform().setEulerAngles({0, 90, 0}); }, {11, 0, 0}},
        {"mid scaled", [&] { mid.transform().setLocalScale({3, 3, 3}); }, {13, 0, 0}},
        {"mid rotated in place", [&] { mid.transform().rotate({0, 90, 0}); }, {10, 0, -3}},
        {"leaf moved", [&] { leaf.transform().setLocalPosition({0, 0, 2}); }, {10, 0, -6}},
        {"mid moved under another parent, keeping local values",
         [&] { mid.transform().setParent(&other.transform(), false); }, {6, 100, 0}},
        {"the new parent moved", [&] { other.transform().setPosition({0, 0, 0}); }, {6, 0, 0}},
        {"mid taken off its parent", [&] { mid.transform().setParent(nullptr, false); }, {6, 0, 0}},
        {"the old parent moved again", [&] { other.transform().setPosition({50, 0, 0}); }, {6, 0, 0}},
    };
    // The cases share one scene and add up, so their order matters. For example, after the turn
    // the leaf is 1 along x from 10, giving 11, and scaling mid by 3 makes that 13.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The result is dropped on purpose: the read makes the world value current, so a change
        // that fails to invalidate it shows up below.
        leaf.transform().position();
        c.change();
        expectNear(leaf.transform().position(), c.expected);
    }
}
