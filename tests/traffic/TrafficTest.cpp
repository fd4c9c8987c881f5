/*
 * Runs simulated traffic frame by frame and checks where the cars go, how fast their agents drive
 * and what a hit costs the bird. The first tests build a small waypoint graph by hand on flat
 * ground. The next loads the game's road templates into a temporary scene and samples eight cars
 * for ten minutes, and the last moves a bumper through the bird by setting positions. A car is set
 * up in full before the next tick, because its type, first waypoint and area mask take effect
 * within the first few frames.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "platform/core/Engine.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshSurface.h"
#include "platform/nav/NavModifier.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "traffic/Car.h"
#include "traffic/WP.h"
#include "traffic/breakzone.h"

using namespace bl;

namespace {

// Frame length in seconds, 0.025. The road test counts 40 of these as one second.
constexpr double kFrame = 1.0 / 40;

// A flat 200 m square of walkable ground, a straight road of waypoints along +z and a brake
// zone in the middle of it.
struct TrafficTest : testing::Test {
    Engine engine;
    // Pointers to objects the engine owns; the size gives the next waypoint its name, wp0, then
    // wp1.
    std::vector<GameObject*> points;

    TrafficTest() {
        GameObject& ground = engine.createObject("ground");
        ground.addComponent<NavMeshSurface>().cellSize = 0.5f;
        ground.addComponent<NavModifier>().size = {200, 1, 200};
        // The box is 1 m high, so lowering it by half a metre puts its top at y = 0, the height
        // the waypoints and cars are placed at.
        ground.transform().setPosition({0, -0.5f, 0});
    }
    GameObject& waypoint(Vec3 at) {
        GameObject& w = engine.createObject("wp" + std::to_string(points.size()));
        w.transform().setPosition(at);
        w.addComponent<WP>();
        points.push_back(&w);
        return w;
    }
    // One way: a car at from may go on to to, but not back. Several links from one waypoint give
    // the car a choice.
    void link(GameObject& from, GameObject& to) { from.getComponent<WP>()->next_wps.emplace_back(&to); }
    // Type and first waypoint are written after the component is added, so no tick may come before
    // this returns. A null first is allowed and leaves the car to find its own start.
    Car& car(Vec3 at, GameObject* first, Car::BotType type = Car::BotType::Civil) {
        GameObject& c = engine.createObject("car");
        c.setTag("car");
        c.transform().setPosition(at);
        c.addComponent<Rigidbody>().isKinematic = true;
        c.addComponent<BoxCollider>().isTrigger = true;
        NavMeshAgent& agent = c.addComponent<NavMeshAgent>();
        agent.radius = 1;
        Car& car = c.addComponent<Car>();
        car.botType = type;
        car.current_wp = first;
        return car;
    }
    void run(double seconds) {
        // The quotient is truncated to whole frames: 0.25 s is 10 ticks, 0.1 s is 4, and a
        // remainder shorter than a frame is dropped.
        for (int f = 0; f < static_cast<int>(seconds / kFrame); ++f) engine.tick(kFrame);
    }
    static Vec3 at(const Car& c) { return c.transform().position(); }
};

TEST_F(TrafficTest, ACivilCarDrivesOnAlongTheGraphAndStopsAtAWaypointWithNoSuccessor) {
    GameObject& a = waypoint({0, 0, 0});
    GameObject& b = waypoint({0, 0, 30});
    GameObject& c = waypoint({0, 0, 60});
    link(a, b);
    link(b, c);
    Car& civil = car({0, 0, 0}, &a);
    run(0.3);
    EXPECT_EQ(civil.current_wp.get(), &b) << "an agent with no path has arrived: the first check sends it on";
    EXPECT_FLOAT_EQ(civil.navigationAgent->speed, 8);
    EXPECT_FLOAT_EQ(civil.navigationAgent->acceleration, 40);
    // At 8 m/s this is time for up to 120 m, twice the 60 m to the last waypoint, so the car has
    // arrived and come to rest.
    run(15);
    EXPECT_EQ(civil.current_wp.get(), &c);
    EXPECT_NEAR(at(civil).z, 60, 4.5);
    // A wrong speed is planted so that reading 8 afterwards proves a fresh write and not a value
    // left over from the drive.
    civil.navigationAgent->speed = 1;
    run(0.3);
    EXPECT_EQ(civil.current_wp.get(), &c) << "no successor: it keeps its last destination";
    EXPECT_FLOAT_EQ(civil.navigationAgent->speed, 8) << "but its speed is still refreshed";
}

TEST_F(TrafficTest, ASuccessorIsPickedAtRandomAmongTheNextWaypoints) {
    GameObject& start = waypoint({0, 0, 0});
    GameObject& left = waypoint({-20, 0, 10});
    GameObject& right = waypoint({20, 0, 10});
    link(start, left);
    link(start, right);
    int lefts = 0;
    for (int i = 0; i < 40; ++i) {
        Car& c = car({0, 0, 0}, &start);
        run(0.25);
        // Adds 1 for a left turn. A car that had not moved on would still hold start and count as
        // no left, so a missing pick fails the lower bound.
        lefts += c.current_wp.get() == &left;
        // The car is removed and a frame run before the next draw, so the draws don't pile up cars
        // at the start.
        engine.destroy(c.gameObject());
        engine.tick(kFrame);
    }
    // A fair pick gives about 20 of 40. The wide limits, 6 to 34, leave room for chance but still
    // catch a pick that keeps to one side, which would give 0 or 40.
    EXPECT_GT(lefts, 5);
    EXPECT_LT(lefts, 35);
}

TEST_F(TrafficTest, CriminalAndPoliceCarsGetNoDestinationAndKeepTheirSpeed) {
    GameObject& a = waypoint({0, 0, 0});
    GameObject& b = waypoint({0, 0, 30});
    link(a, b);
    for (Car::BotType type : {Car::BotType::Criminal, Car::BotType::Police}) {
        Car& c = car({0, 0, 0}, &a, type);
        run(1);
        EXPECT_EQ(c.current_wp.get(), &a);
        EXPECT_FALSE(c.navigationAgent->hasPath());
        // Nothing here sets a speed, so 3.5 is what the agent came with; a civil car would have
        // been given 8 by now.
        EXPECT_FLOAT_EQ(c.navigationAgent->speed, 3.5f);
    }
}

TEST_F(TrafficTest, ACarSlowsInABrakeZoneAndAZoneOutlivesACarRemovedInIt) {
    GameObject& a = waypoint({0, 0, 0});
    GameObject& b = waypoint({0, 0, 80});
    link(a, b);
    GameObject& zone = engine.createObject("zone");
    zone.transform().setPosition({0, 0.5f, 40});
    BoxCollider& box = zone.addComponent<BoxCollider>();
    box.isTrigger = true;
    // Centred on z = 40 and 30 m long, the zone reaches from z = 25 to z = 55. The last waypoint
    // at z = 80 lies well past it, so a car drives out again and doesn't stop inside.
    box.size = {10, 4, 30};
    zone.addComponent<breakzone>();

    Car& first = car({0, 0, 0}, &a);
    // Simulated seconds waited, which ends the loop after about 10 s if the car never gets to the
    // zone.
    double t = 0;
    while (!first.inBrakeZone && t < 10) run(0.1), t += 0.1;
    ASSERT_TRUE(first.inBrakeZone);
    run(0.25);
    EXPECT_FLOAT_EQ(first.navigationAgent->speed, 4) << "within a check of entering";
    // The car vanishes while still inside, without driving out. The second car then shows that the
    // zone goes on noticing entries and exits.
    engine.destroy(first.gameObject());
    run(0.5);

    Car& second = car({0, 0, 0}, &a);
    // Not reset between the two waits below: entry must come within 10 s, and the exit within 20 s
    // of this start. Crossing 30 m at 4 m/s takes about 7.5 s, which fits.
    t = 0;
    while (!second.inBrakeZone && t < 10) run(0.1), t += 0.1;
    EXPECT_TRUE(second.inBrakeZone);
    while (second.inBrakeZone && t < 20) run(0.1), t += 0.1;
    EXPECT_FALSE(second.inBrakeZone) << "it leaves the zone again";
    run(0.25);
    EXPECT_FLOAT_EQ(second.navigationAgent->speed, 8);
}

TEST_F(TrafficTest, ThePauseStopsTheWaypointChecks) {
    GameObject& a = waypoint({0, 0, 0});
    GameObject& b = waypoint({0, 0, 30});
    link(a, b);
    Car& c = car({0, 0, 0}, &a);
    // With time running, the same set-up sends the car on to b within 0.3 s, so staying at a for
    // 80 ticks is due to the time scale.
    engine.setTimeScale(0);
    run(2);
    EXPECT_EQ(c.current_wp.get(), &a);
}

TEST_F(TrafficTest, ACarThatMayWalkNoAreaRemovesItselfAndOneWithNoStartPicksAWaypoint) {
    GameObject& a = waypoint({0, 0, 0});
    Car& stuck = car({0, 0, 0}, &a);
    // Set before the first tick, so the car never runs with an area it may walk on.
    stuck.getComponent<NavMeshAgent>()->areaMask = 0;
    // The car is watched through a Ref, which reads as null once the object is gone; the plain
    // reference stuck must not be used after that.
    Ref<GameObject> stuckRef(&stuck.gameObject());
    Car& free = car({5, 0, 0}, nullptr);
    run(0.1);
    EXPECT_FALSE(stuckRef.get());
    // There is one waypoint in the scene, so the pick is certain even if it is random.
    EXPECT_EQ(free.current_wp.get(), &a);
}

}  // namespace

// --- the roads of the game's world --------------------------------------------------------

#include <cmath>

#include "app/GameSetup.h"
#include "platform/app/Runner.h"
#include "platform/content/ContentFixture.h"
#include "platform/content/JsonContent.h"

namespace {

// The road centre lines of World/Roads.
struct Segment {
    float x0, z0, x1, z1;
};
// A rectangle from (110, -90) to (170, 20) with a cross road at z = -35, which makes two loops of
// 230 m each. A segment must have some length, as offRoad divides by its square.
const Segment kRoads[] = {{110, 20, 170, 20},   {170, 20, 170, -35},  {170, -35, 170, -90}, {170, -90, 110, -90},
                          {110, -90, 110, -35}, {110, -35, 110, 20}, {110, -35, 170, -35}};

// How far a point is off the asphalt: the roads are 7 m wide, and the inside of each corner of the
// loop is paved out to 8 m from it, where turning cars cut across.
float offRoad(Vec3 p) {
    const Vec2 corners[] = {{110, 20}, {170, 20}, {170, -90}, {110, -90}, {110, -35}, {170, -35}};
    for (Vec2 c : corners)
        if (std::hypot(p.x - c.x, p.z - c.y) < 8.0f) return 0;
    float best = 1e9f;
    for (const Segment& s : kRoads) {
        float dx = s.x1 - s.x0, dz = s.z1 - s.z0;
        // Projects p onto the segment, with t = 0 at its start and 1 at its end. The clamp keeps
        // the nearest point on the road itself and not on its extension. For (140, 23) on the
        // first road, t = 30 * 60 / 3600 = 0.5, the nearest point is (140, 20) and the distance is
        // 3.
        float t = std::clamp(((p.x - s.x0) * dx + (p.z - s.z0) * dz) / (dx * dx + dz * dz), 0.0f, 1.0f);
        best = std::min(best, std::hypot(p.x - (s.x0 + t * dx), p.z - (s.z0 + t * dz)));
    }
    return best;
}

TEST(Roads, TheCarsDriveTheGraphForTenMinutesOnTheRoadsAndSlowAtTheCrossings) {
    bl::test::TempDir assets;
    std::string src = BIRDLANDS_SOURCE_ASSETS;
    for (const char* t : {"resources/World/Roads.json", "resources/World/TrafficCar.json"}) {
        std::ifstream in(src + "/" + t);
        std::stringstream text;
        text << in.rdbuf();
        assets.write(t, text.str());
    }
    assets.write("scenes/build-order.json", R"(["roads"])");
    assets.write("scenes/roads.json", R"({"objects": [
        {"name": "Terrain", "position": [0, -25, 0], "components": [{"type": "Terrain", "size": 400, "resolution": 161,
         "hillHeight": 6, "noiseScale": 0.012, "flatRadius": 35, "features": [{"center": [90, 70], "radius": 45, "height": 26},
         {"center": [-110, -60], "radius": 55, "height": 32}, {"center": [60, -120], "radius": 35, "height": 18},
         {"center": [-70, 55], "radius": 30, "height": -12}]}]},
        {"template": "World/Roads"}]})");
    Runner runner;
    registerGame(runner);
    Engine engine;
    // The registry must be filled by registerGame first, as the scene's component types are looked
    // up in it. The runner is declared before the engine and so outlives it.
    engine.setContent(std::make_unique<JsonContent>(assets.path(), runner.registry()));
    engine.loadSceneNow("roads");
    engine.tick(kFrame);
    std::vector<Car*> cars = engine.findObjectsOfType<Car>();
    ASSERT_EQ(cars.size(), 8u);
    std::vector<Vec3> lastCheck;
    for (Car* c : cars) lastCheck.push_back(c->transform().position());
    float worst = 0;
    int braking = 0, stuck = 0;
    for (int second = 1; second <= 600; ++second) {
        // Forty frames make one second, so positions are sampled once a second and not on each
        // frame.
        for (int f = 0; f < 40; ++f) engine.tick(kFrame);
        for (size_t i = 0; i < cars.size(); ++i) {
            Vec3 p = cars[i]->transform().position();
            worst = std::max(worst, offRoad(p));
            // Counts car-seconds at the reduced speed. A car that has just entered may still be at
            // its old speed until its next check, so both conditions are needed.
            if (cars[i]->inBrakeZone && cars[i]->navigationAgent->speed == 4) ++braking;
            if (second % 20 == 0) {
                // Straight-line distance between samples 20 s apart, not distance driven. At 8 m/s
                // a car covers 160 m in that time, less than a 230 m loop, so a full lap can't
                // pass for standing still.
                if ((p - lastCheck[i]).length() < 10) ++stuck;
                lastCheck[i] = p;
            }
        }
    }
    // The distance is taken from the centre line, so half the road's width is the limit.
    EXPECT_LT(worst, 3.5f) << "every car stays on the 7 m road";
    EXPECT_EQ(stuck, 0) << "each car covers at least 10 m in every 20 s";
    EXPECT_GT(braking, 20);
}

}  // namespace

#include "flow/GameManager.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/SphereCollider.h"
#include "player/DamageCol.h"
#include "player/PlayerController.h"

namespace {

// The bird's body with a sensor of its own, and a car whose bumper ("Auto") runs through it.
TEST(CarHitsBird, ACarCostsTheBirdFiftyHealthOncePerContact) {
    Engine engine;
    GameObject& holder = engine.createObject("GameManager");
    holder.addComponent<GameManager>();
    PlayerController& pc = holder.addComponent<PlayerController>();
    GameObject& bird = engine.createObject("Player");
    bird.setTag("Player");
    Rigidbody& body = bird.addComponent<Rigidbody>();
    // Without this the bird would fall away from the car's path, as there is no ground here.
    body.useGravity = false;
    bird.addComponent<CapsuleCollider>();
    bird.addComponent<DamageCol>();
    GameObject& sensor = engine.createObject("trforward", &bird);
    // The sensor spans z = 0.2 to 1.0 ahead of the bird, so the bumper overlaps it as well as the
    // body. Damage counted for both would come to 100.
    sensor.transform().setLocalPosition({0, 0.5f, 0.6f});
    SphereCollider& s = sensor.addComponent<SphereCollider>();
    s.isTrigger = true;
    s.radius = 0.4f;

    GameObject& car = engine.createObject("car");
    car.setTag("car");
    car.transform().setPosition({0, 0, -8});
    car.addComponent<Rigidbody>().isKinematic = true;
    GameObject& bumper = engine.createObject("bumper", &car);
    bumper.setTag("Auto");
    BoxCollider& box = bumper.addComponent<BoxCollider>();
    box.isTrigger = true;
    box.size = {2.3f, 1.6f, 4.6f};
    engine.tick(kFrame);
    // Read after one tick, while the bumper's front is still at z = -5.7 and touches nothing.
    float before = pc.healthCurrent;
    for (int f = 0; f < 60; ++f) {  // the car passes through the bird at 8 m/s
        // Ends at z = 3.8, where the bumper's rear is at 1.5 and has cleared both body and sensor,
        // so the contact is seen from entry to exit.
        car.transform().setPosition({0, 0, -8 + 0.2f * static_cast<float>(f)});
        engine.tick(kFrame);
    }
    EXPECT_FLOAT_EQ(before - pc.healthCurrent, 50);
}

}  // namespace
