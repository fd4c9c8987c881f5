/*
 * Checks how a PhysicsWorld moves bodies and what it reports about them: coming to rest on
 * different ground shapes, floating, impulses, forces, drag, sleep, locked rotation, centre of
 * mass and kinematic pushing. A test adds a body first, hangs colliders on it by the returned id,
 * applies its change, steps in units of kStep (0.02 s) and then reads pose or velocity. The tests
 * on resting, gravity and frozen rotation build a new PhysicsWorld for each case, so one case
 * leaves nothing behind for the next; the others work in the fixture's world.
 */
#include <functional>
#include <string>

#include "PhysicsTestWorld.h"

using namespace bl;
using namespace bl::test;

namespace {

class PhysicsBody : public PhysicsTestWorld {
protected:
    // Gravity goes off before the first step, so the velocity a test reads comes from what the
    // test itself applied.
    BodyId addFloatingBall(Vec3 position, float mass = 1.0f) {
        BodyId id = addBall(position, nullptr, 0, mass);
        world.setUseGravity(id, false);
        return id;
    }
};

// Heights of an 11 x 11 grid one metre apart: a plateau at 1 for x up to 5, a cliff at 4 beyond.
// A wrong centring offset would drop the ball on the cliff or below the plateau.
ShapeDesc plateauAndCliff() {
    std::vector<float> h(11 * 11);
    // Samples are stored row by row, with x along the columns. The height depends on the column
    // alone, so the cliff runs along the whole grid and z has no influence on the resting height.
    for (int row = 0; row < 11; ++row)
        for (int col = 0; col < 11; ++col) h[row * 11 + col] = col <= 5 ? 1.0f : 4.0f;
    return ShapeDesc::heightfield(11, 11, 1.0f, h);
}

}  // namespace

TEST_F(PhysicsBody, AFallingBallComesToRestOnTheGround) {
    struct Case {
        std::string name;
        std::function<void(PhysicsWorld&)> build;
        Vec3 start;
        // Height of the ball's centre at rest: the surface below it plus the radius of 0.5.
        float restY;
    };
    const Case cases[] = {
        {"box", [](PhysicsWorld& w) {
             ColliderDesc d;
             d.shape = ShapeDesc::box({10, 1, 10});
             // A box 1 high centred at -0.5 has its top at 0, so the ball rests at 0.5.
             w.addStaticCollider(d, {{0, -0.5f, 0}, {}});
         }, {0, 3, 0}, 0.5f},
        {"heightfield plateau", [](PhysicsWorld& w) {
             ColliderDesc d;
             d.shape = plateauAndCliff();
             w.addStaticCollider(d, {});
         }, {2.5f, 4, 2.5f}, 1.5f},
        {"heightfield moved by its centre", [](PhysicsWorld& w) {
             ColliderDesc d;
             d.shape = plateauAndCliff();
             // The centre moves the grid, so the ball's start x of -7.5 is 2.5 in grid terms,
             // still on the plateau. Its rest height is 1 + 2 + 0.5 = 3.5.
             d.center = {-10, 2, 0};
             w.addStaticCollider(d, {});
         }, {-7.5f, 6, 7.5f}, 3.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PhysicsWorld w;
        c.build(w);
        BodyDesc b;
        b.pose.position = c.start;
        BodyId ball = w.addBody(b);
        ColliderDesc d;
        d.shape = ShapeDesc::sphere(0.5f);
        w.addCollider(d, ball);
        // 150 steps are 3 s. The longest drop is 2.5 m and takes about 0.7 s, which leaves time
        // for the ball to settle.
        for (int i = 0; i < 150; ++i) w.step(kStep);
        EXPECT_NEAR(w.bodyPose(ball).position.y, c.restY, 0.05f);
        // A ball that slid or was pushed off sideways could still end at a plausible height, so x
        // is checked too.
        EXPECT_NEAR(w.bodyPose(ball).position.x, c.start.x, 0.05f);
        EXPECT_NEAR(w.velocity(ball).y, 0.0f, 0.05f);
    }
}

TEST_F(PhysicsBody, GravitySwitchedOffKeepsTheBodyFloating) {
    struct Case {
        std::string name;
        std::function<void(PhysicsWorld&, BodyId)> apply;
    };
    const Case cases[] = {
        {"off from the start", [](PhysicsWorld&, BodyId) {}},
        {"switched off later", [](PhysicsWorld& w, BodyId id) {
             w.setUseGravity(id, true);
             w.setUseGravity(id, false);
         }},
        // Re-adding a body to Bullet resets its gravity to the world's.
        {"re-added to the world", [](PhysicsWorld& w, BodyId id) {
             w.setKinematic(id, true);
             w.setKinematic(id, false);
         }},
        {"collider added afterwards", [](PhysicsWorld& w, BodyId id) {
             ColliderDesc d;
             d.shape = ShapeDesc::box({1, 1, 1});
             w.addCollider(d, id);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PhysicsWorld w;
        BodyDesc b;
        b.pose.position = {0, 5, 0};
        b.useGravity = false;
        BodyId id = w.addBody(b);
        ColliderDesc d;
        d.shape = ShapeDesc::sphere(0.5f);
        w.addCollider(d, id);
        // The change comes after the first collider and before the first step. One second of steps
        // under gravity would then drop the body by about 5 m.
        c.apply(w, id);
        for (int i = 0; i < 50; ++i) w.step(kStep);
        EXPECT_FLOAT_EQ(w.bodyPose(id).position.y, 5.0f);
        EXPECT_EQ(w.velocity(id), Vec3{});
    }
}

TEST_F(PhysicsBody, AnImpulseChangesTheVelocityAtOnceAlongItsDirection) {
    // Each direction has length 1, the last one because 0.36 + 0.64 = 1, so the expected speed is
    // the same for all.
    const Vec3 directions[] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1},
                               {0.6f, 0, 0.8f}};
    for (Vec3 dir : directions) {
        SCOPED_TRACE(testing::Message() << dir.x << "," << dir.y << "," << dir.z);
        BodyId id = addFloatingBall({0, 10, 0}, 2.0f);
        // An impulse of 4 on a mass of 2 gives a speed of 2, and it must be readable before any
        // step runs.
        world.addImpulse(id, dir * 4.0f);
        Vec3 v = world.velocity(id);
        EXPECT_NEAR(distance(v, dir * 2.0f), 0.0f, 1e-5f);
        Vec3 start = world.bodyPose(id).position;
        run(10);
        // Ten steps are 0.2 s, so at speed 2 the ball covers 0.4 m.
        EXPECT_NEAR(distance(world.bodyPose(id).position, start + dir * 2.0f * (10 * kStep)), 0.0f,
                    1e-4f);
        // The next ball starts at the same point and must not find this one near it.
        world.removeBody(id);
    }
}

TEST_F(PhysicsBody, AForceActsDuringTheNextStepOnly) {
    BodyId id = addFloatingBall({0, 10, 0});
    world.addForce(id, {10, 0, 0});
    // Forces add up until the step: 20 on a mass of 1 for 0.02 s gives 0.4 m/s. The five later
    // steps must not add to that.
    world.addForce(id, {10, 0, 0});
    run(1);
    EXPECT_NEAR(world.velocity(id).x, 20 * kStep, 1e-5f);
    run(5);
    EXPECT_NEAR(world.velocity(id).x, 20 * kStep, 1e-5f);
}

TEST_F(PhysicsBody, DragShrinksTheVelocityByItsFactorEachStep) {
    BodyId id = addFloatingBall({0, 10, 0});
    world.setDrag(id, 1.0f, 0.0f);
    world.setVelocity(id, {10, 0, 0});
    run(1);
    // With drag 1 a step divides the velocity by 1 + 1 * 0.02, so 10 becomes about 9.80 after one
    // step and about 3.72 after fifty.
    EXPECT_NEAR(world.velocity(id).x, 10 / (1 + kStep), 1e-3f);
    run(49);
    EXPECT_NEAR(world.velocity(id).x, 10 / std::pow(1 + kStep, 50.0f), 1e-2f);
}

TEST_F(PhysicsBody, ASleepingBodyWakesWhenItsVelocityIsSet) {
    addGround();
    BodyId id = addBall({0, 0.5f, 0});
    run(200);
    // Without a sleeping body the rest would prove nothing, so the test stops here.
    ASSERT_TRUE(world.isSleeping(id));
    world.setVelocity(id, {0, 5, 0});
    run(5);
    // At 5 m/s for 0.1 s, less the pull of gravity, the ball rises about 0.44 m to 0.94. One that
    // stayed asleep would still be at 0.5.
    EXPECT_GT(world.bodyPose(id).position.y, 0.8f);
}

TEST_F(PhysicsBody, FrozenRotationKeepsAnAnimalUpright) {
    struct Case {
        bool frozen;
        bool upright;
    };
    for (Case c : {Case{true, true}, Case{false, false}}) {
        SCOPED_TRACE(c.frozen ? "frozen" : "free");
        PhysicsWorld w;
        ColliderDesc g;
        g.shape = ShapeDesc::box({40, 1, 40});
        w.addStaticCollider(g, {{0, -0.5f, 0}, {}});
        // A box stands on a small foot; shoved at full speed, friction at the foot tips it over.
        BodyDesc b;
        b.pose.position = {0, 0.0f, 0};
        b.freezeRotationX = b.freezeRotationZ = c.frozen;
        BodyId id = w.addBody(b);
        ColliderDesc d;
        d.shape = ShapeDesc::box({0.4f, 2, 0.4f});
        // Half the box's height, which puts the body's origin at its foot, level with the ground.
        d.center = {0, 1, 0};
        w.addCollider(d, id);
        w.setVelocity(id, {8, 0, 0});
        for (int i = 0; i < 100; ++i) w.step(kStep);
        // The y part of the turned up vector is the cosine of the tilt: 1 when upright, near 0
        // when lying down. The limit of 0.99 allows about 8 degrees.
        Vec3 up = w.bodyPose(id).rotation * Vec3::up();
        EXPECT_EQ(up.y > 0.99f, c.upright) << up.y;
    }
}

TEST_F(PhysicsBody, ABodySpinsAboutItsCentreOfMass) {
    BodyDesc b;
    b.useGravity = false;
    b.angularDrag = 0.0f;
    b.centerOfMass = Vec3{1, 0, 0};
    BodyId id = world.addBody(b);
    ColliderDesc d;
    d.shape = ShapeDesc::sphere(0.5f);
    world.addCollider(d, id);
    // Half a turn per second about y for 50 steps, or 1 s. The body's origin circles the point (1,
    // 0, 0) and ends opposite its start, at (2, 0, 0).
    world.setAngularVelocity(id, {0, 3.14159265f, 0});
    run(50);
    Pose p = world.bodyPose(id);
    EXPECT_NEAR(distance(p.position, {2, 0, 0}), 0.0f, 0.02f);
    EXPECT_NEAR(p.rotation.eulerAngles().y, 180.0f, 1.0f);
}

TEST_F(PhysicsBody, ThePoseWrittenIsThePoseRead) {
    BodyDesc b;
    b.useGravity = false;
    // With the centre of mass away from the origin, an offset applied on writing but not on
    // reading would show up as a shifted pose.
    b.centerOfMass = Vec3{0, -1, 0.5f};
    BodyId id = world.addBody(b);
    Pose target{{3, 4, 5}, Quat::euler(10, 20, 30)};
    world.setBodyPose(id, target);
    Pose read = world.bodyPose(id);
    EXPECT_NEAR(distance(read.position, target.position), 0.0f, 1e-5f);
    EXPECT_LT(angleBetween(read.rotation, target.rotation), 0.01f);
}

TEST_F(PhysicsBody, TheCentreOfMassDefaultsToTheMiddleOfTheSolidColliders) {
    BodyDesc b;
    BodyId id = world.addBody(b);
    ColliderDesc d;
    d.shape = ShapeDesc::box({1, 1, 1});
    d.center = {0, 1, 0};
    world.addCollider(d, id);
    d.center = {0, 3, 0};
    world.addCollider(d, id);
    // The two equal solid boxes at 1 and 3 average to 2. Counting the trigger at 20 as a third
    // would give 8.
    d.isTrigger = true;
    d.center = {0, 20, 0};
    world.addCollider(d, id);
    EXPECT_NEAR(distance(world.centerOfMass(id), {0, 2, 0}), 0.0f, 1e-5f);
}

TEST_F(PhysicsBody, AKinematicBodyMovedByPosePushesADynamicOne) {
    addGround();
    ColliderId ballCollider;
    BodyId ball = addBall({0, 0.5f, 0}, &ballCollider);
    BodyDesc k;
    k.isKinematic = true;
    k.pose.position = {-2, 0.5f, 0};
    BodyId pusher = world.addBody(k);
    ColliderDesc d;
    d.shape = ShapeDesc::box({1, 1, 1});
    world.addCollider(d, pusher);
    for (int i = 0; i < 40; ++i) {
        // The pusher moves 0.05 m per step. Its face is 0.5 ahead of its centre and the ball's
        // radius is 0.5, so they meet when its centre reaches -1, at i = 20. The remaining steps
        // push the ball along.
        world.setBodyPose(pusher, {{-2 + 0.05f * i, 0.5f, 0}, {}});
        run(1);
    }
    EXPECT_GT(world.bodyPose(ball).position.x, 0.3f);
    // The ball must not hold the pusher back: it ends exactly where the last pose put it, at
    // -0.05.
    EXPECT_NEAR(world.bodyPose(pusher).position.x, -2 + 0.05f * 39, 1e-5f);
}
