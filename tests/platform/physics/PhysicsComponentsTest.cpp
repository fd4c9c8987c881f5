/*
 * Runs small scenes through a real engine and checks how bodies, colliders, terrain, contact
 * reports and ray casts behave together. A test builds objects with the fixture's helpers,
 * advances time with run(), then reads transforms back or counts the texts that probe components
 * recorded. Probes hear of contacts only while the engine ticks, so those expectations follow a
 * run. Attached-body lookups, velocity reads and rays are also checked straight after a change,
 * with no tick between.
 */
#include <gtest/gtest.h>

#include <functional>
#include <span>
#include <string_view>

#include "platform/content/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/physics/TerrainCollider.h"
#include "platform/terrain/Terrain.h"

using namespace bl;

namespace {

// Records the contact reports that reach its object.
struct ContactProbe : Component {
    std::vector<std::string> seen;
    // The strongest impulse of all hits so far, not the latest one; it stays 0 until something
    // solid is hit.
    float impulse = 0;
    void onTriggerEnter(Collider& o) override { seen.push_back("enter " + o.gameObject().name()); }
    void onTriggerStay(Collider& o) override { seen.push_back("stay " + o.gameObject().name()); }
    void onTriggerExit(Collider& o) override { seen.push_back("exit " + o.gameObject().name()); }
    void onCollisionEnter(const Collision& c) override {
        seen.push_back("hit " + c.gameObject->name());
        impulse = std::max(impulse, c.impulse);
    }
    // Counts exact matches of verb and object name, so two colliders of one object add up under
    // the same text.
    int count(const std::string& what) const { return static_cast<int>(std::count(seen.begin(), seen.end(), what)); }
};

// Takes its reports only through the class it derives from.
struct InheritedProbe : ContactProbe {};

// Hears nothing: the object's components are passed over for reports until a listener comes.
struct Deaf : Component {};

// Reacts only to trigger reports of objects tagged "Border".
struct BorderProbe : ContactProbe {
    // Static because the span handed out below only points at the tags and doesn't own them.
    static constexpr std::string_view kTags[] = {"Border"};
    std::span<const std::string_view> triggerTags() const override { return kTags; }
};

// gtest builds a new fixture for each test, so every test starts with an engine of its own and
// object names can be reused between tests.
struct Physics : testing::Test {
    Engine engine;

    GameObject& ground() {
        GameObject& g = engine.createObject("ground");
        // Half the box's height below zero puts its top face at y = 0, so a ball of radius 0.5
        // comes to rest with its centre at 0.5.
        g.transform().setPosition({0, -0.5f, 0});
        g.addComponent<BoxCollider>().size = {40, 1, 40};
        return g;
    }
    GameObject& ball(Vec3 at, const char* name = "ball") {
        GameObject& b = engine.createObject(name);
        b.transform().setPosition(at);
        b.addComponent<Rigidbody>();
        b.addComponent<SphereCollider>().radius = 0.5f;
        return b;
    }
    // Ticks in steps of 1/40 second and drops any remainder: 0.1 gives 4 ticks, 0.05 gives 2, and
    // anything under 0.025 gives none.
    void run(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 40); ++i) engine.tick(1.0 / 40);
    }
};

}  // namespace

TEST_F(Physics, ABodyFallsOntoABoxAndItsTransformFollows) {
    ground();
    GameObject& b = ball({0, 5, 0});
    b.addComponent<ContactProbe>();
    run(3);
    EXPECT_NEAR(b.transform().position().y, 0.5f, 0.05f);
    // Exactly one hit: resting on the box for the rest of the three seconds must not count as
    // hitting it again.
    EXPECT_EQ(b.getComponent<ContactProbe>()->count("hit ground"), 1);
    EXPECT_GT(b.getComponent<ContactProbe>()->impulse, 0);
}

TEST_F(Physics, ABodyRestsOnTerrain) {
    GameObject& land = engine.createObject("land");
    auto& t = land.addComponent<Terrain>();
    t.size = 40;
    t.resolution = 21;
    t.hillHeight = 0;
    // One rise of height 4 centred on the origin, with the other hills flattened, so the ball
    // lands on its top. The expected height comes from the terrain itself plus the ball's radius.
    t.features = {{{0, 0}, 10, 4}};
    land.addComponent<TerrainCollider>();
    GameObject& b = ball({0, 10, 0});
    run(3);
    EXPECT_NEAR(b.transform().position().y, t.heightAt(0, 0) + 0.5f, 0.15f);
}

TEST_F(Physics, AWalkerRestsOnTheTerrainWithoutTouchingItButStillMeetsOtherBodies) {
    GameObject& land = engine.createObject("land");
    auto& t = land.addComponent<Terrain>();
    t.size = 40;
    t.resolution = 21;
    t.hillHeight = 0;
    t.features = {{{0, 0}, 10, 4}};
    land.addComponent<TerrainCollider>();
    land.addComponent<ContactProbe>();
    GameObject& w = engine.createObject("walker");
    w.transform().setPosition({3, 8, 0});
    auto& rb = w.addComponent<Rigidbody>();
    rb.walksOnTerrain = true;
    rb.freezeRotationX = rb.freezeRotationZ = true;
    auto& capsule = w.addComponent<CapsuleCollider>();
    capsule.radius = 0.3f;
    capsule.height = 1.6f;
    // Lifting the centre by half the height puts the capsule's lowest point at the object's
    // origin, so the transform's y is the height of the feet and can be compared with the terrain
    // directly.
    capsule.center = {0, 0.8f, 0};
    auto& probe = w.addComponent<ContactProbe>();
    // Checked in mid-fall: a walker that was snapped to the terrain from any height would already
    // be down here.
    run(0.5f);
    EXPECT_GT(w.transform().position().y, t.heightAt(3, 0) + 1) << "it falls like any body";
    run(2);
    EXPECT_NEAR(w.transform().position().y, t.heightAt(3, 0), 1e-3f) << "its feet stand on the ground";
    // Starts half a unit below the surface; two ticks must be enough to lift the feet back onto
    // it.
    w.transform().setPosition({-2, t.heightAt(-2, 1) - 0.5f, 1});  // walked into the hillside
    run(0.05f);
    EXPECT_NEAR(w.transform().position().y, t.heightAt(-2, 1), 1e-3f);
    EXPECT_TRUE(probe.seen.empty()) << "no contacts with the ground";
    EXPECT_TRUE(land.getComponent<ContactProbe>()->seen.empty());
    // The ball's underside starts 3.5 above the ground and the capsule's top is 1.6 above it, so
    // the ball drops about 1.9 before they meet. This shows that contacts are left out for terrain
    // only.
    ball({-2, t.heightAt(-2, 1) + 4, 1});
    run(1);
    EXPECT_EQ(probe.count("hit ball"), 1);
}

TEST_F(Physics, AColliderFindsItsBodyAgainWheneverTheHierarchyChanges) {
    GameObject& parent = engine.createObject("parent");
    GameObject& child = engine.createObject("child", &parent);
    auto& c = child.addComponent<SphereCollider>();
    // No run() in this test: the collider must give the right answer straight after each change.
    // It finds the nearest enabled body, looking at its own object first and then at its parent.
    EXPECT_EQ(c.attachedRigidbody(), nullptr);
    auto& rb = parent.addComponent<Rigidbody>();
    EXPECT_EQ(c.attachedRigidbody(), &rb);
    auto& own = child.addComponent<Rigidbody>();
    EXPECT_EQ(c.attachedRigidbody(), &own);
    // A disabled body is passed over, so the search goes on to the parent's.
    own.setEnabled(false);
    EXPECT_EQ(c.attachedRigidbody(), &rb);
    child.transform().setParent(nullptr);
    EXPECT_EQ(c.attachedRigidbody(), nullptr);
    child.transform().setParent(&parent.transform());
    EXPECT_EQ(c.attachedRigidbody(), &rb);
    // The child's own body is still disabled, so once the parent's is being destroyed there is
    // none left to find.
    engine.destroy(rb);
    EXPECT_EQ(c.attachedRigidbody(), nullptr) << "a body being removed is no longer found";
}

TEST_F(Physics, ARaisedTerrainReshapesItsColliderAtTheNextStep) {
    GameObject& land = engine.createObject("land");
    auto& t = land.addComponent<Terrain>();
    t.size = 40;
    t.resolution = 21;
    t.hillHeight = 0;
    land.addComponent<TerrainCollider>();
    // Lets the flat collider be built first, so that the later rays prove a reshaping and not a
    // first build.
    run(0.1f);
    auto& physics = engine.system<PhysicsSystem>();
    EXPECT_NEAR(physics.raycast({0, 10, 0}, {0, -1, 0}, 20)->point.y, 0, 1e-3f);
    t.features = {{{0, 0}, 10, 4}};
    // Tells the terrain that its features were edited in place. The size change further down is
    // made without this call and must still be picked up.
    t.invalidate();
    run(0.1f);
    EXPECT_NEAR(physics.raycast({0, 10, 0}, {0, -1, 0}, 20)->point.y, 4, 1e-3f);
    t.size = 80;  // the same samples spread twice as far
    run(0.1f);
    EXPECT_NEAR(physics.raycast({6, 10, 0}, {0, -1, 0}, 20)->point.y, t.heightAt(6, 0), 1e-3f);
}

TEST_F(Physics, GravitySwitchedOffByFieldKeepsTheBodyFloating) {
    GameObject& b = ball({0, 5, 0});
    // The field is written directly, with no setter to tell the physics, so the value has to be
    // picked up while ticking. It is switched both ways to show that neither setting sticks.
    b.getComponent<Rigidbody>()->useGravity = false;
    run(1);
    EXPECT_NEAR(b.transform().position().y, 5, 1e-3f);
    b.getComponent<Rigidbody>()->useGravity = true;
    run(0.5f);
    EXPECT_LT(b.transform().position().y, 4.5f);
}

TEST_F(Physics, ImpulsesAndVelocityMoveTheBody) {
    GameObject& b = ball({0, 5, 0});
    auto& rb = *b.getComponent<Rigidbody>();
    rb.useGravity = false;
    // An impulse of 2 on a ball of default mass should give a speed of about 2, hence x near 2
    // after one second.
    rb.addForce({2, 0, 0}, ForceMode::Impulse);
    run(1);
    EXPECT_NEAR(b.transform().position().x, 2, 0.1f);
    rb.setVelocity({0, 0, -3});
    EXPECT_FLOAT_EQ(rb.velocity().z, -3) << "a velocity written reads back at once";
    run(1);
    EXPECT_NEAR(b.transform().position().z, -3, 0.1f);
}

TEST_F(Physics, GameCodeMovingATransformTeleportsItsBody) {
    GameObject& b = ball({0, 5, 0});
    b.getComponent<Rigidbody>()->useGravity = false;
    // Gets the body into the simulation first. The jump must then survive the next ticks and not
    // be overwritten by the pose the body had before.
    run(0.1f);
    b.transform().translate({0, 0, 10}, Space::World);
    run(0.1f);
    EXPECT_NEAR(b.transform().position().z, 10, 1e-3f);
}

TEST_F(Physics, TriggersReportToBothObjectsAndToTheBodyOfAChildSensor) {
    GameObject& zone = engine.createObject("zone");
    auto& box = zone.addComponent<BoxCollider>();
    box.isTrigger = true;
    box.size = {2, 2, 2};
    auto& zoneProbe = zone.addComponent<ContactProbe>();

    GameObject& bird = engine.createObject("bird");
    bird.transform().setPosition({-5, 0, 0});
    auto& rb = bird.addComponent<Rigidbody>();
    rb.useGravity = false;
    auto& birdProbe = bird.addComponent<ContactProbe>();
    GameObject& sensor = engine.createObject("sensor", &bird);
    sensor.transform().setLocalPosition({0, 0, 0});
    auto& s = sensor.addComponent<SphereCollider>();
    s.isTrigger = true;
    s.radius = 0.3f;
    auto& sensorProbe = sensor.addComponent<ContactProbe>();
    bird.addComponent<CapsuleCollider>().radius = 0.2f;

    // At speed 5 the bird goes from x = -5 to x = 5 in two seconds. The sensor, of radius 0.3,
    // overlaps the zone from x = -1.3 to 1.3, about 0.52 seconds or some 20 ticks, which leaves
    // ample room for more than three stay reports.
    rb.setVelocity({5, 0, 0});
    run(2);
    EXPECT_EQ(zoneProbe.count("enter sensor"), 1);
    EXPECT_EQ(zoneProbe.count("exit sensor"), 1);
    EXPECT_GT(zoneProbe.count("stay sensor"), 3);
    EXPECT_EQ(sensorProbe.count("enter zone"), 1);
    EXPECT_EQ(birdProbe.count("enter zone"), 2) << "the body hears its sensor's and its own capsule's reports";
    EXPECT_EQ(sensorProbe.count("enter bird"), 0) << "a body's colliders never report each other";
}

TEST_F(Physics, ReportsReachListenersHoweverTheyWereMadeOrInherited) {
    ComponentRegistry registry;
    registry.add<ContactProbe>("ContactProbe");
    const struct {
        const char* how;
        std::function<ContactProbe&(GameObject&)> attach;
    } cases[] = {
        {"added by class", [](GameObject& o) -> ContactProbe& { return o.addComponent<ContactProbe>(); }},
        {"inheriting its handlers", [](GameObject& o) -> ContactProbe& { return o.addComponent<InheritedProbe>(); }},
        {"made by the content registry",
         [&](GameObject& o) -> ContactProbe& {
             // The cast down is valid because the registry entry found under this name makes a
             // ContactProbe.
             return static_cast<ContactProbe&>(o.attach(registry.find("ContactProbe")->make()));
         }},
    };
    // Each case gets its own engine, so no listener of an earlier case can be what makes the
    // reports flow.
    for (const auto& c : cases) {
        Engine fresh;
        GameObject& zone = fresh.createObject("zone");
        auto& box = zone.addComponent<BoxCollider>();
        box.isTrigger = true;
        box.size = {2, 2, 2};
        GameObject& bird = fresh.createObject("bird");
        bird.addComponent<Rigidbody>().useGravity = false;
        bird.addComponent<SphereCollider>().radius = 0.3f;
        bird.addComponent<Deaf>();
        fresh.tick(1.0 / 40);
        fresh.tick(1.0 / 40);
        // Only now, after reports have gone by with no one to hear them.
        ContactProbe& zoneProbe = c.attach(zone);
        // Zone and bird have overlapped since the first tick, so the probes are checked for
        // "stay": the overlap began before they were there to hear it.
        ContactProbe& birdProbe = c.attach(bird);
        fresh.tick(1.0 / 40);
        fresh.tick(1.0 / 40);
        EXPECT_GT(zoneProbe.count("stay bird"), 0) << c.how;
        EXPECT_GT(birdProbe.count("stay zone"), 0) << c.how;
    }
}

TEST_F(Physics, TriggerPairsAreLeftOutUnlessSomeoneOnEitherSideHearsTheOthersTag) {
    // Each object carries a solid capsule inside a larger trigger sphere. Neighbours stand 0.5
    // apart while two capsules reach only 0.4, so the solid shapes never touch and only pairs with
    // a sensor in them can report.
    auto sensorAt = [&](const char* name, Vec3 at) -> GameObject& {
        GameObject& o = engine.createObject(name);
        o.transform().setPosition(at);
        o.addComponent<Rigidbody>().useGravity = false;
        o.addComponent<CapsuleCollider>().radius = 0.2f;
        auto& s = o.addComponent<SphereCollider>();
        s.isTrigger = true;
        s.radius = 1;
        return o;
    };
    GameObject& a = sensorAt("a", {0, 0, 0});
    GameObject& b = sensorAt("b", {0.5f, 0, 0});
    GameObject& c = sensorAt("c", {-0.5f, 0, 0});
    auto& pa = a.addComponent<BorderProbe>();
    auto& pb = b.addComponent<BorderProbe>();
    auto& pc = c.addComponent<ContactProbe>();
    GameObject& wall = engine.createObject("wall");
    wall.transform().setPosition({0, 0, 1});
    wall.addComponent<BoxCollider>().isTrigger = true;
    run(0.2f);
    EXPECT_EQ(pa.count("enter b"), 0) << "neither a nor b hears the other's tag";
    EXPECT_EQ(pa.count("enter wall"), 0);
    // The three pairs are sensor with sensor, a's sensor with c's capsule, and a's capsule with
    // c's sensor.
    EXPECT_EQ(pa.count("enter c"), 3) << "c hears every tag: a hears its pairs with c's sensor too";
    EXPECT_EQ(pc.count("enter a"), 3);
    // Only c's sensor reaches the wall, whose near face is at z = 0.5; the capsule ends at 0.2.
    EXPECT_EQ(pc.count("enter wall"), 1);

    // A new tag is heard from the next step on.
    wall.setTag("Border");
    run(0.2f);
    EXPECT_EQ(pa.count("enter wall"), 1);
    EXPECT_EQ(pb.count("enter wall"), 1);
    // Still one: the new tag must not make a pair that was already reporting enter again.
    EXPECT_EQ(pc.count("enter wall"), 1) << "c had heard the wall all along";
    EXPECT_EQ(pb.count("enter a"), 0);
}

TEST_F(Physics, ChangingACapsuleRadiusChangesWhatItTouches) {
    GameObject& zone = engine.createObject("zone");
    zone.transform().setPosition({1.5f, 0, 0});
    zone.addComponent<BoxCollider>().isTrigger = true;
    auto& probe = zone.addComponent<ContactProbe>();
    GameObject& pole = engine.createObject("pole");
    // Kinematic, so the pole stays where it is and only its radius decides whether it touches.
    pole.addComponent<Rigidbody>().isKinematic = true;
    auto& cap = pole.addComponent<CapsuleCollider>();
    cap.radius = 0.5f;
    run(0.2f);
    EXPECT_EQ(probe.count("enter pole"), 0);
    // The zone's near face is at x = 1, so a radius of 0.5 falls short of it and 1.2 reaches in.
    cap.radius = 1.2f;
    run(0.2f);
    EXPECT_EQ(probe.count("enter pole"), 1);
}

TEST_F(Physics, RemovingOrSwitchingOffAColliderSendsNoExit) {
    GameObject& zone = engine.createObject("zone");
    zone.addComponent<BoxCollider>().isTrigger = true;
    auto& probe = zone.addComponent<ContactProbe>();
    GameObject& a = engine.createObject("a");
    a.addComponent<Rigidbody>().isKinematic = true;
    a.addComponent<SphereCollider>();
    GameObject& b = engine.createObject("b");
    b.addComponent<Rigidbody>().isKinematic = true;
    b.addComponent<SphereCollider>();
    run(0.2f);
    // Proves that there was a contact to end; without it the missing exit below would mean
    // nothing.
    ASSERT_EQ(probe.count("enter a"), 1);
    // Two ways of leaving are covered, destroying the object and switching it off. Code that waits
    // for an exit report gets none in either case.
    engine.destroy(a);
    b.setActive(false);
    run(0.2f);
    EXPECT_EQ(probe.count("exit a"), 0);
    EXPECT_EQ(probe.count("exit b"), 0);
}

TEST_F(Physics, RaysHitTheNearestSolidOnTheirLayers) {
    for (float z : {5.0f, 10.0f}) {
        GameObject& wall = engine.createObject(z == 5 ? "near" : "far");
        wall.transform().setPosition({0, 0, z});
        wall.addComponent<BoxCollider>();
    }
    engine.find("near")->setLayer(3);
    auto& physics = engine.system<PhysicsSystem>();
    auto hit = physics.raycast({0, 0, 0}, {0, 0, 1}, 100);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->gameObject->name(), "near");
    EXPECT_NEAR(hit->distance, 4.5f, 1e-3f);
    // The mask has one bit for each layer; clearing bit 3 makes the ray pass through the near wall
    // and hit the far one.
    auto skip = physics.raycast({0, 0, 0}, {0, 0, 1}, 100, ~(1u << 3));
    ASSERT_TRUE(skip);
    EXPECT_EQ(skip->gameObject->name(), "far");
    // The near wall's face is 4.5 away, so a ray of length 4 ends before it.
    EXPECT_FALSE(physics.raycast({0, 0, 0}, {0, 0, 1}, 4));
}

// Rays between two steps see what game code changed since the last ray, however it was moved.
TEST_F(Physics, RaysSeeEveryMoveMadeSinceTheLastRay) {
    GameObject& holder = engine.createObject("holder");
    GameObject& wall = engine.createObject("wall", &holder);
    wall.transform().setPosition({0, 0, 5});
    wall.addComponent<BoxCollider>();
    GameObject& mover = engine.createObject("mover");
    mover.transform().setPosition({0, 0, 20});
    mover.addComponent<Rigidbody>().isKinematic = true;
    GameObject& part = engine.createObject("part", &mover);
    // The collider sits on a child, so moving the body has to carry it along, and moving the child
    // has to shift it within the body.
    part.addComponent<SphereCollider>().radius = 0.5f;
    run(0.1f);
    auto& physics = engine.system<PhysicsSystem>();
    struct Case {
        const char* name;
        std::function<void()> change;
        const char* hit;
        float distance;
    };
    // The changes add up, so the order matters. The wall's z is its parent's plus its own: 0 + 5,
    // then 10 + 5 = 15, then 10 - 8 = 2 and 10 - 7 = 3, each hit half a unit sooner at its face.
    // The part goes from 20 to 3, then to 3 + 5 = 8, and is hit at 7.5 once the wall's layer is
    // skipped.
    const Case cases[] = {
        {"as set up", [] {}, "wall", 4.5f},
        {"the wall's parent moved", [&] { holder.transform().setPosition({0, 0, 10}); }, "wall", 14.5f},
        {"the body moved", [&] { mover.transform().setPosition({0, 0, 3}); }, "part", 2.5f},
        {"the body's child collider moved inside it", [&] { part.transform().setLocalPosition({0, 0, 5}); }, "part", 7.5f},
        {"the wall moved back in front", [&] { wall.transform().setLocalPosition({0, 0, -8}); }, "wall", 1.5f},
        {"the wall switched off and on again",
         [&] {
             wall.getComponent<BoxCollider>()->setEnabled(false);
             wall.getComponent<BoxCollider>()->setEnabled(true);
         },
         "wall", 1.5f},
        {"the wall moved after that", [&] { wall.transform().setLocalPosition({0, 0, -7}); }, "wall", 2.5f},
        {"the wall went to a layer the ray skips", [&] { wall.setLayer(5); }, "part", 7.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // No tick between the change and the ray: the ray itself has to see the new state.
        c.change();
        auto hit = physics.raycast({0, 0, 0}, {0, 0, 1}, 100, ~(1u << 5));
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit->gameObject->name(), c.hit);
        EXPECT_NEAR(hit->distance, c.distance, 1e-3f);
    }
}
