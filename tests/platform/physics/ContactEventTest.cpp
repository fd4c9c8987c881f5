/*
 * Steps physics worlds and checks the contact events each step reports: which pairs, of what kind,
 * in what order and with what data. Many tests use the fixture's world, whose recorded events are
 * picked out per pair of colliders; the table-driven ones build a fresh world per case so that no
 * contact carries over. The later tests compare whole runs bit for bit, and compare heightfield
 * contacts with hand-worked distances and with Bullet's own triangles. Expected counts follow from
 * the number of steps, since an overlapping trigger pair reports once a step.
 */
#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <map>
#include <random>
#include <string>

#include "PhysicsTestWorld.h"

using namespace bl;
using namespace bl::test;

namespace {

class ContactEvents : public PhysicsTestWorld {
protected:
    // A ball with gravity off, so it stays where it is put or flies straight.
    BodyId addDrifter(Vec3 position, Vec3 velocity, ColliderId* collider, int layer = 0) {
        BodyId id = addBall(position, collider, layer);
        world.setUseGravity(id, false);
        world.setVelocity(id, velocity);
        return id;
    }
};

// Reduces recorded events to their kinds, so a test can compare a whole sequence at once and a
// surplus event fails as well as a missing one.
std::vector<ContactKind> kinds(const std::vector<PhysicsTestWorld::Recorded>& rs) {
    std::vector<ContactKind> out;
    for (const auto& r : rs) out.push_back(r.event.kind);
    return out;
}

}  // namespace

TEST_F(ContactEvents, ATriggerReportsEnteredOnceStaysEachStepAndLeftOnce) {
    int owner = 0;
    ColliderDesc zone;
    zone.shape = ShapeDesc::box({1, 1, 1});
    zone.isTrigger = true;
    zone.tag = "food";
    zone.layer = 5;
    // Only the address matters: the event must hand the same pointer back.
    zone.owner = &owner;
    ColliderId trigger = world.addStaticCollider(zone, {});
    ColliderId ball;
    // At 0.1 m a step the ball goes from z = -3 to z = 3 in 60 steps. It overlaps while its centre
    // is between -1 and 1, half the box plus the radius, so both the entry and the exit fall
    // within the run.
    addDrifter({0, 0, -3}, {0, 0, 5}, &ball);
    run(60);

    std::vector<Recorded> rs = between(trigger, ball);
    // Stops here if there are too few events, because the lines below read the front, the back and
    // the one before the back.
    ASSERT_GE(rs.size(), 3u);
    EXPECT_EQ(rs.front().event.kind, ContactKind::TriggerEntered);
    EXPECT_EQ(rs.back().event.kind, ContactKind::TriggerLeft);
    for (size_t i = 1; i + 1 < rs.size(); ++i) {
        EXPECT_EQ(rs[i].event.kind, ContactKind::TriggerStays);
        EXPECT_EQ(rs[i].step, rs[i - 1].step + 1) << "a stay missing before event " << i;
    }
    // The exit is reported on the first step without overlap, with no silent step between.
    EXPECT_EQ(rs.back().step, rs[rs.size() - 2].step + 1);
    // A ball of diameter 1 crossing a 1 m box at 0.1 m a step overlaps it for about 20 steps.
    EXPECT_NEAR(static_cast<int>(rs.size()), 20, 2);

    const ContactEvent& e = rs.front().event;
    EXPECT_EQ(e.a.collider, trigger) << "the collider created first comes first";
    EXPECT_EQ(e.a.owner, &owner);
    EXPECT_EQ(e.a.tag, "food");
    EXPECT_EQ(e.a.layer, 5);
    EXPECT_TRUE(e.a.isTrigger);
    EXPECT_EQ(e.b.tag, "ball");
    EXPECT_FALSE(e.b.isTrigger);
}

TEST_F(ContactEvents, ATriggerNeedsRealOverlap) {
    struct Case {
        std::string name;
        Vec3 ball;
        bool overlaps;
    };
    // The trigger is a unit box at the origin; the ball has radius 0.5.
    const Case cases[] = {
        {"bounding boxes overlap at a corner", {0.9f, 0.9f, 0.9f}, false},
        {"a hair's breadth away, within Bullet's contact margin", {1.01f, 0, 0}, false},
        {"just inside", {0.98f, 0, 0}, true},
    };
    // In the corner case the ball's bounding box reaches 0.4, inside the trigger's 0.5, but the
    // nearest corner is 0.4 * sqrt(3) = 0.69 away, more than the radius. The other two miss by
    // 0.01 and overlap by 0.02.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PhysicsWorld w;
        ColliderDesc zone;
        zone.shape = ShapeDesc::box({1, 1, 1});
        zone.isTrigger = true;
        w.addStaticCollider(zone, {});
        BodyDesc b;
        b.useGravity = false;
        b.pose.position = c.ball;
        ColliderDesc d;
        d.shape = ShapeDesc::sphere(0.5f);
        w.addCollider(d, w.addBody(b));
        // A single step is enough: a pair overlapping from the start gives exactly one event, its
        // entry.
        w.step(kStep);
        EXPECT_EQ(w.contactEvents().size(), c.overlaps ? 1u : 0u);
    }
}

TEST_F(ContactEvents, ABodyAsleepInATriggerStillStays) {
    addGround();
    ColliderId zone = addStaticTrigger({0, 0.5f, 0}, {3, 1, 3});
    ColliderId ball;
    BodyId id = addBall({0, 0.5f, 0}, &ball);
    // A sensor carried by the sleeping ball must keep seeing the zone as well.
    ColliderDesc sensor;
    sensor.shape = ShapeDesc::sphere(0.7f);
    sensor.isTrigger = true;
    ColliderId own = world.addCollider(sensor, id);
    // Long enough for the resting ball to fall asleep, which is asserted next since the rest would
    // prove nothing with an awake body.
    run(250);
    ASSERT_TRUE(world.isSleeping(id));
    // Steps are counted from 0, so this is the index of the last one run.
    int lastStep = steps - 1;
    EXPECT_EQ(between(zone, ball).back().step, lastStep);
    EXPECT_EQ(between(zone, ball).back().event.kind, ContactKind::TriggerStays);
    EXPECT_EQ(between(own, zone).back().step, lastStep);
}

TEST_F(ContactEvents, TriggersReportOtherTriggers) {
    ColliderId fixed = addStaticTrigger({0, 0, 0}, {1, 1, 1});
    BodyDesc b;
    // A kinematic body is not pulled down by gravity, so the sensor stays at the origin inside the
    // fixed trigger.
    b.isKinematic = true;
    BodyId mover = world.addBody(b);
    ColliderDesc sensor;
    sensor.shape = ShapeDesc::sphere(0.5f);
    sensor.isTrigger = true;
    ColliderId moving = world.addCollider(sensor, mover);
    run(2);
    EXPECT_EQ(kinds(between(fixed, moving)),
              (std::vector{ContactKind::TriggerEntered, ContactKind::TriggerStays}));
}

TEST_F(ContactEvents, ALayerMadeToIgnoreAnotherNeitherCollidesNorTriggers) {
    struct Case {
        std::string name;
        bool ignore;
        bool ignoreBeforeAdding;
    };
    const Case cases[] = {
        {"layers interact", false, false},
        {"ignored before the colliders exist", true, true},
        {"ignored while they exist", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PhysicsWorld w;
        // The layers are given here as 8, 9 and further down as 9, 8: the setting has to work in
        // either order.
        if (c.ignore && c.ignoreBeforeAdding) w.setLayersInteract(8, 9, false);
        ColliderDesc ground;
        ground.shape = ShapeDesc::box({10, 1, 10});
        ground.layer = 9;
        // The ground's top is at y = 0 and the trigger fills y from 1.5 to 2.5, so a ball dropped
        // from y = 4 must pass the trigger before it lands.
        w.addStaticCollider(ground, {{0, -0.5f, 0}, {}});
        ColliderDesc zone;
        zone.shape = ShapeDesc::box({4, 1, 4});
        zone.isTrigger = true;
        zone.layer = 9;
        w.addStaticCollider(zone, {{0, 2, 0}, {}});
        BodyDesc b;
        b.pose.position = {0, 4, 0};
        BodyId ball = w.addBody(b);
        ColliderDesc d;
        d.shape = ShapeDesc::sphere(0.5f);
        d.layer = 8;
        w.addCollider(d, ball);
        if (c.ignore && !c.ignoreBeforeAdding) w.setLayersInteract(9, 8, false);

        int events = 0;
        for (int i = 0; i < 100; ++i) {
            w.step(kStep);
            events += static_cast<int>(w.contactEvents().size());
        }
        // A ball the ground stops rests near y = 0.5. One that ignores it falls for all 100 steps
        // and ends far below -1, so the threshold need not be exact.
        bool fellThrough = w.bodyPose(ball).position.y < -1.0f;
        EXPECT_EQ(fellThrough, c.ignore);
        EXPECT_EQ(events == 0, c.ignore) << events;
    }
}

TEST_F(ContactEvents, ACollisionReportsEnteredWithTheImpulseOfTheHitThenLeft) {
    ColliderId ground = addGround();
    ColliderId ball;
    // The last argument is the mass of 2 kg used for the momentum below. With radius 0.5 the
    // ball's underside starts 1 m above the ground.
    BodyId id = addBall({0, 1.5f, 0}, &ball, 0, 2.0f);
    run(60);
    std::vector<Recorded> rs = between(ground, ball);
    // The fall takes about 0.45 s, some 23 steps, and the ball then lies on the ground for the
    // rest. One event in all means that a lasting collision, unlike a trigger, reports no stays.
    ASSERT_EQ(kinds(rs), std::vector{ContactKind::CollisionEntered});
    const ContactEvent& hit = rs.front().event;
    // It falls 1 m: about 4.4 m/s, stopped dead by a mass of 2 kg.
    float momentum = 2.0f * std::sqrt(2 * 9.81f * 1.0f);
    // Momentum is about 8.9, so anything from 4.4 to 13.3 passes. The solver may spread the stop
    // or add some bounce, but an impulse of zero or of a resting contact fails.
    EXPECT_GT(hit.impulse, 0.5f * momentum);
    EXPECT_LT(hit.impulse, 1.5f * momentum);
    EXPECT_EQ(hit.a.collider, ground);
    EXPECT_NEAR(hit.normal.y, -1.0f, 1e-3f) << "from the ball towards the ground";
    EXPECT_NEAR(hit.point.y, 0.0f, 0.05f);

    // 8 m/s upwards lifts the ball over 1 m in ten steps, well clear of the ground. The list still
    // holds the earlier entry, so just the exit is new.
    world.setVelocity(id, {0, 8, 0});
    run(10);
    EXPECT_EQ(kinds(between(ground, ball)),
              (std::vector{ContactKind::CollisionEntered, ContactKind::CollisionLeft}));
}

TEST_F(ContactEvents, ARemovedOrDisabledColliderSendsNoLeft) {
    struct Case {
        std::string name;
        // Gets all three ids so that every case can share one signature; each uses the one it acts
        // on.
        std::function<void(PhysicsWorld&, ColliderId trigger, ColliderId ball, BodyId body)> act;
    };
    const Case cases[] = {
        {"trigger removed", [](PhysicsWorld& w, ColliderId t, ColliderId, BodyId) { w.removeCollider(t); }},
        {"ball collider removed", [](PhysicsWorld& w, ColliderId, ColliderId b, BodyId) { w.removeCollider(b); }},
        {"ball body removed", [](PhysicsWorld& w, ColliderId, ColliderId, BodyId b) { w.removeBody(b); }},
        {"trigger disabled", [](PhysicsWorld& w, ColliderId t, ColliderId, BodyId) { w.setColliderEnabled(t, false); }},
        {"ball collider disabled", [](PhysicsWorld& w, ColliderId, ColliderId b, BodyId) { w.setColliderEnabled(b, false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        events.clear();
        PhysicsWorld w;
        ColliderDesc zone;
        zone.shape = ShapeDesc::box({2, 2, 2});
        zone.isTrigger = true;
        ColliderId trigger = w.addStaticCollider(zone, {});
        BodyDesc b;
        b.useGravity = false;
        BodyId body = w.addBody(b);
        ColliderDesc d;
        d.shape = ShapeDesc::sphere(0.5f);
        ColliderId ball = w.addCollider(d, body);
        std::vector<ContactKind> seen;
        auto stepAndRecord = [&](int n) {
            for (int i = 0; i < n; ++i) {
                w.step(kStep);
                for (const ContactEvent& e : w.contactEvents()) seen.push_back(e.kind);
            }
        };
        stepAndRecord(3);
        c.act(w, trigger, ball, body);
        stepAndRecord(5);
        // The first three steps give one entry and two stays. The five steps after the change must
        // add nothing: no exit, and no stay from a contact still remembered.
        EXPECT_EQ(seen, (std::vector{ContactKind::TriggerEntered, ContactKind::TriggerStays,
                                     ContactKind::TriggerStays}));
    }
}

TEST_F(ContactEvents, AColliderSwitchedBackOnEntersAgain) {
    ColliderId trigger = addStaticTrigger({}, {2, 2, 2});
    ColliderId ball;
    // Placed at rest in the middle of the trigger, so switching the collider is the only thing
    // that can change the contact.
    addDrifter({}, {}, &ball);
    run(2);
    world.setColliderEnabled(trigger, false);
    run(2);
    world.setColliderEnabled(trigger, true);
    run(2);
    // Disabling forgets the contact without an exit event, and the two steps spent disabled leave
    // no trace. The re-enabled collider therefore starts with a new entry, not a stay.
    EXPECT_EQ(kinds(between(trigger, ball)),
              (std::vector{ContactKind::TriggerEntered, ContactKind::TriggerStays,
                           ContactKind::TriggerEntered, ContactKind::TriggerStays}));
}

TEST_F(ContactEvents, SomePairsNeverReport) {
    struct Case {
        std::string name;
        std::function<void(PhysicsWorld&)> build;
    };
    const Case cases[] = {
        {"colliders of one body", [](PhysicsWorld& w) {
             // Capsule, box and sensor all overlap around the same centre, so only belonging to
             // one body keeps them silent.
             BodyDesc b;
             b.useGravity = false;
             BodyId id = w.addBody(b);
             ColliderDesc capsule;
             capsule.shape = ShapeDesc::capsule(0.5f, 2);
             w.addCollider(capsule, id);
             ColliderDesc box;
             box.shape = ShapeDesc::box({1, 1, 1});
             w.addCollider(box, id);
             ColliderDesc sensor;
             sensor.shape = ShapeDesc::sphere(1.5f);
             sensor.isTrigger = true;
             w.addCollider(sensor, id);
         }},
        {"colliders of one group on two bodies", [](PhysicsWorld& w) {
             // Used for its address alone: both colliders name it as bodyOwner, which makes two
             // separate bodies count as one.
             int group = 0;
             for (int i = 0; i < 2; ++i) {
                 BodyDesc b;
                 b.useGravity = false;
                 BodyId id = w.addBody(b);
                 ColliderDesc d;
                 d.shape = ShapeDesc::sphere(0.5f);
                 // The second collider is a trigger lying exactly on the first, a pair that would
                 // report if the two did not share a group.
                 d.isTrigger = i == 1;
                 d.bodyOwner = &group;
                 w.addCollider(d, id);
             }
         }},
        {"a static trigger on static ground", [](PhysicsWorld& w) {
             ColliderDesc ground;
             // The ground spans y from -0.5 to 0.5 and the trigger from -1 to 1. They do overlap,
             // but neither can ever move.
             ground.shape = ShapeDesc::box({10, 1, 10});
             w.addStaticCollider(ground, {});
             ColliderDesc zone;
             zone.shape = ShapeDesc::box({1, 2, 1});
             zone.isTrigger = true;
             w.addStaticCollider(zone, {});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PhysicsWorld w;
        c.build(w);
        for (int i = 0; i < 5; ++i) {
            w.step(kStep);
            EXPECT_TRUE(w.contactEvents().empty());
        }
    }
}

TEST_F(ContactEvents, ChangingACapsuleAtRunTimeChangesWhatItTouches) {
    // The zone covers x from 1.4 to 1.6. The first capsule reaches x = 0.5 and misses it; the one
    // with radius 1.5 reaches into its middle.
    ColliderId zone = addStaticTrigger({1.5f, 0, 0}, {0.2f, 0.2f, 0.2f});
    BodyDesc b;
    b.isKinematic = true;
    BodyId id = world.addBody(b);
    ColliderDesc d;
    d.shape = ShapeDesc::capsule(0.5f, 2);
    ColliderId capsule = world.addCollider(d, id);
    run(2);
    EXPECT_TRUE(between(zone, capsule).empty());

    world.setColliderShape(capsule, ShapeDesc::capsule(1.5f, 3));
    run(2);
    EXPECT_EQ(kinds(between(zone, capsule)),
              (std::vector{ContactKind::TriggerEntered, ContactKind::TriggerStays}));
    std::optional<RayHit> hit = world.raycast({5, 0, 0}, {-1, 0, 0}, 10);
    ASSERT_TRUE(hit);
    // The ray starts at x = 5 and meets the capsule at x = 1.5. It also passes through the zone,
    // whose face at 1.6 would give 3.4, so the result shows that this raycast ignores triggers.
    EXPECT_NEAR(hit->distance, 3.5f, 1e-3f);

    // The capsule now spans y from 3.5 to 6.5. Moving a collider away ends the contact with an
    // exit, unlike disabling or removing it.
    world.setColliderCenter(capsule, {0, 5, 0});
    run(1);
    EXPECT_EQ(between(zone, capsule).back().event.kind, ContactKind::TriggerLeft);
}

namespace {

// A busy little scene: balls and capsules dropped on each other, a trigger and some shoves.
struct SceneRun {
    // Seven floats for each body on each step, position then rotation, in the order the bodies
    // were made.
    std::vector<float> poses;
    std::vector<ContactEvent> events;
};

// Everything is computed from loop indices, with no clock or random source, so any difference
// between two calls comes from the physics world itself.
SceneRun runScene() {
    PhysicsWorld w;
    ColliderDesc ground;
    ground.shape = ShapeDesc::box({20, 1, 20});
    w.addStaticCollider(ground, {{0, -0.5f, 0}, {}});
    ColliderDesc zone;
    zone.shape = ShapeDesc::box({3, 1, 3});
    zone.isTrigger = true;
    w.addStaticCollider(zone, {{0, 0.5f, 0}, {}});
    std::vector<BodyId> bodies;
    for (int i = 0; i < 12; ++i) {
        BodyDesc b;
        b.pose = {{0.3f * (i % 3), 1.0f + 1.1f * i, 0.2f * (i % 4)}, Quat::euler(5.0f * i, 7.0f * i, 0)};
        BodyId id = w.addBody(b);
        ColliderDesc d;
        d.shape = i % 2 ? ShapeDesc::capsule(0.4f, 1.5f) : ShapeDesc::sphere(0.45f);
        w.addCollider(d, id);
        bodies.push_back(id);
    }
    SceneRun out;
    for (int s = 0; s < 150; ++s) {
        // Shoves bodies 0 to 5 in turn, at steps 0, 25 and so on up to 125. A longer run needs no
        // more than 12 shoves, or the index leaves the list.
        if (s % 25 == 0) w.addImpulse(bodies[s / 25], {1, 2, -1});
        w.step(kStep);
        for (BodyId id : bodies) {
            Pose p = w.bodyPose(id);
            out.poses.insert(out.poses.end(), {p.position.x, p.position.y, p.position.z, p.rotation.x,
                                               p.rotation.y, p.rotation.z, p.rotation.w});
        }
        // Gathered after every step, because contactEvents gives the events of the latest step
        // only.
        out.events.insert(out.events.end(), w.contactEvents().begin(), w.contactEvents().end());
    }
    return out;
}

}  // namespace

TEST_F(ContactEvents, TwoIdenticalRunsGiveIdenticalPosesAndEvents) {
    SceneRun first = runScene();
    SceneRun second = runScene();
    // Must hold before the memory comparison, which reads the first run's length from both
    // buffers.
    ASSERT_EQ(first.poses.size(), second.poses.size());
    // Compares bits, not values within a tolerance: the smallest rounding difference fails.
    EXPECT_EQ(std::memcmp(first.poses.data(), second.poses.data(), first.poses.size() * sizeof(float)), 0);
    // Guards against two runs that agree merely because little happened.
    EXPECT_GT(first.events.size(), 20u);
    EXPECT_EQ(first.events, second.events);
}

TEST_F(ContactEvents, EventsOfAStepAreSortedByColliderIds) {
    ColliderId zone = addStaticTrigger({}, {6, 2, 6});
    std::vector<ColliderId> balls(5);
    // Created from x = 2 down to x = -2, so ids grow as x falls. Events sorted by place, not by
    // id, would fail the check below.
    for (int i = 4; i >= 0; --i) addDrifter({i - 2.0f, 0, 0}, {}, &balls[i]);
    run(1);
    const std::vector<ContactEvent>& es = world.contactEvents();
    ASSERT_EQ(es.size(), 5u);
    for (size_t i = 0; i < es.size(); ++i) {
        EXPECT_EQ(es[i].a.collider, zone);
        if (i > 0) {
            EXPECT_LT(es[i - 1].b.collider, es[i].b.collider);
        }
    }
}

// A sphere trigger touches a heightfield exactly while some point of the surface lies within its
// radius: from above, from inside the hill, or against the slope of a cliff alone.
TEST_F(ContactEvents, ASphereTriggerTouchesAHeightfieldWhereItsSurfaceIsWithinTheRadius) {
    // 11 x 11 heights one metre apart: 1 up to x = 5, rising to 4 at x = 6 and beyond.
    std::vector<float> heights(11 * 11);
    for (int row = 0; row < 11; ++row)
        for (int col = 0; col < 11; ++col) heights[row * 11 + col] = col <= 5 ? 1.0f : 4.0f;
    struct Case {
        const char* name;
        Vec3 centre;
        bool touches;
    };
    // The plateau is at height 1, so centres at 1.6, 1.4, 0.8 and 0.3 are 0.6, 0.4, 0.2 and 0.7
    // from it, against a radius of 0.5. At (4.9, 1.7) the plateau is 0.7 away, but the slope from
    // (5, 1) to (6, 4) is only about 0.32 away. The cliff top is at 4, which gives 0.45 and 0.6.
    const Case cases[] = {
        {"above the plateau", {2.5f, 1.6f, 2.5f}, false},
        {"reaching into the plateau", {2.5f, 1.4f, 2.5f}, true},
        {"centre under the surface", {2.5f, 0.8f, 2.5f}, true},
        {"wholly under the surface", {2.5f, 0.3f, 2.5f}, false},
        {"high above the plateau, near the cliff's slope only", {4.9f, 1.7f, 2.5f}, true},
        {"on the cliff top", {8.0f, 4.45f, 2.5f}, true},
        {"over the cliff top", {8.0f, 4.6f, 2.5f}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PhysicsWorld w;
        ColliderDesc ground;
        ground.shape = ShapeDesc::heightfield(11, 11, 1.0f, heights);
        ColliderId terrain = w.addStaticCollider(ground, {});
        BodyDesc b;
        b.isKinematic = true;
        b.pose.position = c.centre;
        BodyId id = w.addBody(b);
        ColliderDesc sensor;
        sensor.shape = ShapeDesc::sphere(0.5f);
        sensor.isTrigger = true;
        ColliderId trigger = w.addCollider(sensor, id);
        bool touched = false;
        for (int i = 0; i < 2; ++i) {
            w.step(kStep);
            // Accepts the pair in either order, since which side is a depends on the ids and not
            // on the roles.
            for (const ContactEvent& e : w.contactEvents())
                touched |= e.kind != ContactKind::TriggerLeft &&
                           ((e.a.collider == terrain && e.b.collider == trigger) ||
                            (e.a.collider == trigger && e.b.collider == terrain));
        }
        EXPECT_EQ(touched, c.touches);
    }
}

// Over rough ground, sensors at random places touch it exactly where Bullet's own triangles of
// the same heightfield come within their radius.
TEST_F(ContactEvents, SphereTriggersSeeTheSameGroundAsBulletsTriangles) {
    // Different counts each way, so swapping rows and columns would change the ground and be
    // noticed.
    const int columns = 9, rows = 7;
    const float cell = 1.5f;
    // A fixed seed gives the same terrain and sensors on each run with the same library.
    std::mt19937 rng(3);
    std::uniform_real_distribution<float> height(0, 3);
    std::vector<float> heights(columns * rows);
    for (float& h : heights) h = height(rng);
    auto [lo, hi] = std::minmax_element(heights.begin(), heights.end());
    // Bullet keeps a pointer to the heights instead of copying them, so the vector must outlive
    // the shape and not be resized.
    btHeightfieldTerrainShape shape(columns, rows, heights.data(), *lo, *hi, 1, false);
    // Stretches the grid, one unit apart by default, to the cell size; heights are left as they
    // are.
    shape.setLocalScaling(btVector3(cell, 1, cell));
    // Where the world puts the shape's own origin (see the heightfield's centring).
    Vec3 origin{(columns - 1) * cell / 2, (*lo + *hi) / 2, (rows - 1) * cell / 2};

    // Finds the distance from a point to the terrain by brute force, keeping the smallest over all
    // triangles it is handed. One object serves one centre, because best is never reset.
    struct Nearest : btTriangleCallback {
        btVector3 centre;
        float best = 1e9f;
        void processTriangle(btVector3* t, int, int) override {
            // Walks a grid of 465 points over the triangle, where i + j < 30 keeps them inside it.
            // The true nearest point usually lies between samples, so best can come out slightly
            // too large but not too small.
            for (int i = 0; i < 30; ++i)
                for (int j = 0; i + j < 30; ++j) {
                    btVector3 p = t[0] + (t[1] - t[0]) * (i / 30.0f) + (t[2] - t[0]) * (j / 30.0f);
                    best = std::min(best, (p - centre).length());
                }
        }
    };
    PhysicsWorld w;
    ColliderDesc ground;
    ground.shape = ShapeDesc::heightfield(columns, rows, cell, heights);
    ColliderId terrain = w.addStaticCollider(ground, {});
    // Sensors reach 1 m past the edges and from below the lowest possible height to above the
    // highest, so misses beside, under and over the terrain are all tried.
    std::uniform_real_distribution<float> across(-1, (columns - 1) * cell + 1), along(-1, (rows - 1) * cell + 1),
        up(-1, 4), size(0.3f, 1.2f);
    std::map<uint32_t, bool> expected;
    for (int i = 0; i < 300; ++i) {
        Vec3 at{across(rng), up(rng), along(rng)};
        float radius = size(rng);
        Nearest nearest;
        // Bullet hands out triangles relative to the middle of the heightfield, so the sensor's
        // world position is moved into that frame.
        nearest.centre = btVector3(at.x - origin.x, at.y - origin.y, at.z - origin.z);
        // The box is far larger than the 12 x 9 m terrain, so no triangle is left out.
        shape.processAllTriangles(&nearest, btVector3(-100, -100, -100), btVector3(100, 100, 100));
        // Sampled triangles overestimate the distance a little: leave out the close calls.
        if (std::fabs(nearest.best - radius) < 0.1f) continue;
        BodyDesc b;
        b.isKinematic = true;
        b.pose.position = at;
        ColliderDesc sensor;
        sensor.shape = ShapeDesc::sphere(radius);
        sensor.isTrigger = true;
        // Keyed by collider id, so that the events of one step can be matched to sensors. Skipped
        // sensors never enter the world or the map.
        expected[w.addCollider(sensor, w.addBody(b)).value] = nearest.best < radius;
    }
    w.step(kStep);
    std::map<uint32_t, bool> touched;
    // Every sensor starts as not touching. Both maps then have the same keys, and one comparison
    // finds missed and false contacts alike.
    for (const auto& [id, touches] : expected) touched[id] = false;
    // Sensors also overlap and report each other; only pairs with the terrain on one side are
    // counted.
    for (const ContactEvent& e : w.contactEvents()) {
        if (e.a.collider == terrain) touched[e.b.collider.value] = true;
        if (e.b.collider == terrain) touched[e.a.collider.value] = true;
    }
    int touching = 0;
    for (const auto& [id, touches] : expected) touching += touches;
    // Both outcomes must be well represented, or a test that always said yes or always no could
    // nearly pass.
    EXPECT_GT(touching, 20);
    EXPECT_LT(touching, static_cast<int>(expected.size()) - 20);
    EXPECT_EQ(touched, expected);
}

TEST_F(ContactEvents, ATriggerPairIsTestedOnlyWhenOneSideHearsTheOthersTag) {
    struct Side {
        bool any;
        std::vector<std::string> tags;
    };
    struct Case {
        std::string name;
        Side zone, ball;  // the zone is tagged "zone", the ball "ball"
        bool reported;
    };
    // The two extremes: one side hears every tag, the other none.
    const Side anyTag{true, {}}, deaf{false, {}};
    const Case cases[] = {
        {"both hear any tag", anyTag, anyTag, true},
        {"only the zone hears, any tag", anyTag, deaf, true},
        {"only the ball hears, its tag named", deaf, {false, {"border", "zone"}}, true},
        {"the zone hears another tag, the ball nothing", {false, {"border"}}, deaf, false},
        {"neither hears anything", deaf, deaf, false},
    };
    // One listening side is enough to have the pair tested, and naming the other's tag counts as
    // much as hearing any. In the fourth case the zone listens only for "border" and the ball is
    // tagged "ball", so nothing is reported.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PhysicsWorld w;
        ColliderDesc zone;
        zone.shape = ShapeDesc::box({2, 2, 2});
        zone.isTrigger = true;
        zone.tag = "zone";
        zone.hearsAnyTag = c.zone.any;
        zone.heardTags = c.zone.tags;
        w.addStaticCollider(zone, {});
        BodyDesc b;
        b.useGravity = false;
        ColliderDesc ball;
        ball.shape = ShapeDesc::sphere(0.5f);
        ball.tag = "ball";
        ball.hearsAnyTag = c.ball.any;
        ball.heardTags = c.ball.tags;
        ColliderId id = w.addCollider(ball, w.addBody(b));
        w.step(kStep);
        EXPECT_EQ(w.contactEvents().size(), c.reported ? 1u : 0u);
        // Hearing the tag later tests the pair from the next step on; its first report enters.
        w.setColliderHearing(id, false, {"zone"});
        w.step(kStep);
        // Must hold before front is read, as an empty list has no front.
        ASSERT_EQ(w.contactEvents().size(), 1u);
        // After the change the ball hears the zone in every case. A pair already reported goes on
        // as a stay, so changing what a collider hears must not restart its contacts.
        EXPECT_EQ(w.contactEvents().front().kind, c.reported ? ContactKind::TriggerStays : ContactKind::TriggerEntered);
    }
}
