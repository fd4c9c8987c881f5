/*
 * Checks what PhysicsWorld::raycast hits and what it reports: collider, owner, distance, point and
 * normal. The fixture lines up a trigger and two solid boxes along +z, so rays from the origin can
 * be told apart by distance and layer mask. Further tests cover bodies with several colliders,
 * objects moved without a step in between, and precision on a very wide box.
 */
#include <string>

#include "PhysicsTestWorld.h"

using namespace bl;
using namespace bl::test;

namespace {

class Raycast : public PhysicsTestWorld {
protected:
    // Only the addresses matter: they serve as owner marks to recognise in a hit.
    int nearOwner = 0, farOwner = 0;
    ColliderId nearBox, farBox;

    void SetUp() override {
        ColliderDesc d;
        d.shape = ShapeDesc::box({1, 1, 1});
        d.layer = 1;
        d.owner = &nearOwner;
        nearBox = world.addStaticCollider(d, {{0, 0, 5}, {}});
        d.layer = 2;
        d.owner = &farOwner;
        farBox = world.addStaticCollider(d, {{0, 0, 10}, {}});
        // Spans z from 1.5 to 2.5, in front of both boxes, so a ray that counted triggers would
        // stop here.
        addStaticTrigger({0, 0, 2}, {3, 3, 1});
    }
};

}  // namespace

TEST_F(Raycast, FindsTheNearestSolidColliderWithinItsLength) {
    struct Case {
        std::string name;
        Vec3 direction;
        float length;
        uint32_t mask;
        ColliderId expected;  // empty: a miss
        float distance;
    };
    const Case cases[] = {
        {"nearest of two, past the trigger", {0, 0, 1}, 20, LayerMatrix::kAllLayers, nearBox, 4.5f},
        {"direction need not be unit length", {0, 0, 7}, 20, LayerMatrix::kAllLayers, nearBox, 4.5f},
        {"too short to reach", {0, 0, 1}, 4.4f, LayerMatrix::kAllLayers, {}, 0},
        {"near box's layer masked out", {0, 0, 1}, 20, 1u << 2, farBox, 9.5f},
        {"no layer in the mask", {0, 0, 1}, 20, 1u << 7, {}, 0},
        {"pointing away", {0, 0, -1}, 20, LayerMatrix::kAllLayers, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<RayHit> hit = world.raycast({0, 0, 0}, c.direction, c.length, c.mask);
        // An empty id converts to false, so a row without an expected collider demands a miss.
        ASSERT_EQ(hit.has_value(), static_cast<bool>(c.expected));
        if (!hit) continue;
        EXPECT_EQ(hit->collider, c.expected);
        EXPECT_NEAR(hit->distance, c.distance, 1e-4f);
        EXPECT_NEAR(distance(hit->point, {0, 0, c.distance}), 0.0f, 1e-4f);
        EXPECT_NEAR(distance(hit->normal, {0, 0, -1}), 0.0f, 1e-4f);
    }
    // The owner set in the collider's description must come back as the same pointer.
    EXPECT_EQ(world.raycast({}, {0, 0, 1}, 20)->owner, &nearOwner);
}

TEST_F(Raycast, NamesTheColliderOfABodyThatWasHit) {
    BodyDesc b;
    b.useGravity = false;
    b.pose.position = {0, 0, -5};
    BodyId id = world.addBody(b);
    ColliderDesc box;
    box.shape = ShapeDesc::box({1, 1, 1});
    box.center = {0, 0, 0.5f};
    box.layer = 3;
    ColliderId front = world.addCollider(box, id);
    ColliderDesc ball;
    ball.shape = ShapeDesc::sphere(0.5f);
    ball.center = {0, 0, -1};
    ball.layer = 4;
    ColliderId back = world.addCollider(ball, id);

    // In world terms the ball spans z from -6.5 to -5.5 and the box from -5 to -4. A ray from -10
    // meets the ball first, one coming back from -2 meets the box, and the mask for layer 3 skips
    // the ball.
    EXPECT_EQ(world.raycast({0, 0, -10}, {0, 0, 1}, 20)->collider, back);
    EXPECT_EQ(world.raycast({0, 0, -10}, {0, 0, 1}, 20, 1u << 3)->collider, front);
    EXPECT_EQ(world.raycast({0, 0, -2}, {0, 0, -1}, 20)->collider, front);
}

TEST_F(Raycast, FindsAMovedObjectBeforeTheNextStep) {
    // No step follows, so the ray must already see the new place: the face is at 3 - 0.5 = 2.5.
    world.setStaticPose(nearBox, {{3, 0, 3}, {}});
    EXPECT_NEAR(world.raycast({3, 0, 0}, {0, 0, 1}, 20)->distance, 2.5f, 1e-4f);

    BodyId id = addBall({0, 50, 0});
    world.setBodyPose(id, {{0, 0, 1.5f}, {}});
    // The near box has left the line, so the ball at 1.5 is hit at 1.5 - 0.5 = 1.
    EXPECT_NEAR(world.raycast({}, {0, 0, 1}, 20)->distance, 1.0f, 1e-4f);
}

TEST_F(Raycast, LandsExactlyOnTheFaceOfAWideBox) {
    ColliderDesc d;
    d.shape = ShapeDesc::box({400, 1, 400});
    // The top lies at -10.5 + 0.5 = -10, 1 m below the start of the rays.
    world.addStaticCollider(d, {{0, -10.5f, 0}, {}});
    for (float x : {0.37f, -0.9f, 13.1f, 150.0f}) {
        SCOPED_TRACE(x);
        std::optional<RayHit> hit = world.raycast({x, -9, 3}, {0, -1, 0}, 5);
        ASSERT_TRUE(hit);
        EXPECT_NEAR(hit->point.y, -10.0f, 1e-4f);
    }
}
