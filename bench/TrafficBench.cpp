// Traffic and the driving car together: 20 civil cars driving a square loop of waypoints on the
// navigation mesh (kinematic bodies with trigger boxes, through two brake zones) and one car on
// four wheel colliders driving itself round checkpoints. Measured: one engine frame of 0.02 s,
// which runs one physics step, and the physics step alone.

#include <benchmark/benchmark.h>

#include <string>

#include "driving/CarController.h"
#include "driving/gGame.h"
#include "platform/core/Engine.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshSurface.h"
#include "platform/nav/NavModifier.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "platform/storage/SaveKeeper.h"
#include "platform/storage/SavedValues.h"
#include "traffic/Car.h"
#include "traffic/WP.h"
#include "traffic/breakzone.h"

namespace {

using namespace bl;

constexpr float kStep = 0.02f;
constexpr float kSide = 80;

std::string named(const char* stem, int i) {
    std::string name = stem;
    name += std::to_string(i);
    return name;
}

// Lets the level run (it starts paused on its tutorial) and every car get on its way.
void warmUp(Engine& e) {
    e.tick(kStep);
    e.findObjectOfType<gGame>()->SetPause(false);
    for (int i = 0; i < 100; ++i) e.tick(kStep);
}

// Order matters in places: waypoints exist before they are linked and handed to cars, and the
// saved level is set before gGame is added.
void buildWorld(Engine& e, int cars) {
    GameObject& ground = e.createObject("ground");
    // The box is 1 thick, so a centre at -0.5 puts its top at height 0, where waypoints and
    // traffic cars are placed.
    ground.transform().setPosition({0, -0.5f, 0});
    ground.addComponent<NavMeshSurface>().cellSize = 0.5f;
    ground.addComponent<NavModifier>().size = {200, 1, 200};
    ground.addComponent<BoxCollider>().size = {200, 1, 200};

    // Listed in order round the square, so corner (i + 1) % 4 is the next one along a side; links
    // and start places rely on this.
    const Vec3 corners[] = {{-kSide / 2, 0, -kSide / 2}, {kSide / 2, 0, -kSide / 2}, {kSide / 2, 0, kSide / 2}, {-kSide / 2, 0, kSide / 2}};
    std::vector<GameObject*> wps;
    for (int i = 0; i < 4; ++i) {
        GameObject& w = e.createObject(named("wp", i));
        w.transform().setPosition(corners[i]);
        w.addComponent<WP>();
        wps.push_back(&w);
    }
    for (int i = 0; i < 4; ++i) wps[i]->getComponent<WP>()->next_wps.emplace_back(wps[(i + 1) % 4]);
    for (int i = 0; i < 2; ++i) {
        GameObject& z = e.createObject("zone");
        // Corners 0 and 2, opposite each other, so the loop has a zone at every second corner.
        z.transform().setPosition(corners[i * 2]);
        BoxCollider& b = z.addComponent<BoxCollider>();
        b.isTrigger = true;
        b.size = {14, 4, 14};
        z.addComponent<breakzone>();
    }
    for (int i = 0; i < cars; ++i) {
        int side = i % 4;
        // Cars are dealt to the four sides in turn and spread evenly along them. With 20 cars
        // there are (20 + 3) / 4 = 5 rows, so car 7 is on side 3 in row 1, at 0.2 of its length,
        // 16 units from the corner. Rounding the rows up keeps t below 1, so no car starts on the
        // far corner, where the next side's first car stands.
        float t = static_cast<float>(i / 4) / static_cast<float>((cars + 3) / 4);
        Vec3 from = corners[side], to = corners[(side + 1) % 4];
        GameObject& c = e.createObject("car");
        c.setTag("car");
        c.transform().setPosition(from + (to - from) * t);
        c.addComponent<Rigidbody>().isKinematic = true;
        BoxCollider& box = c.addComponent<BoxCollider>();
        box.isTrigger = true;
        box.size = {2, 1.4f, 4.2f};
        c.addComponent<NavMeshAgent>().radius = 1;
        c.addComponent<Car>().current_wp = wps[static_cast<size_t>((side + 1) % 4)];
    }

    // A level that runs on (a score to reach), so the level never ends the run with a win.
    e.system<SaveKeeper>().values().setInt("pclevel", 2);
    GameObject& cam = e.createObject("Camera");
    cam.addComponent<gGame>();
    GameObject& car = e.createObject("car1");
    car.transform().setPosition({0, 0.6f, -10});
    Rigidbody& rb = car.addComponent<Rigidbody>();
    rb.mass = 800;
    car.addComponent<BoxCollider>().size = {1.7f, 0.7f, 3.6f};
    CarController& cc = car.addComponent<CarController>();
    cc.isBot = true;
    cc.maxAccel = 900;
    cc.maxBrake = 2000;
    cc.velSpeed = 9;
    cc.wheelRadius = 0.36f;
    GameObject& ff = e.createObject("ff", &car);
    cc.ff = &ff;
    // Front pair first: the i < 2 tests below sort wheels into front and back by this order.
    // Collider and model are added in the same pass, so equal indexes in the two lists mean the
    // same corner of the car.
    const Vec3 wheelAt[] = {{-0.85f, 0, 1.15f}, {0.85f, 0, 1.15f}, {-0.85f, 0, -1.15f}, {0.85f, 0, -1.15f}};
    for (int i = 0; i < 4; ++i) {
        GameObject& w = e.createObject("wheel", &car);
        w.transform().setLocalPosition(wheelAt[i]);
        WheelCollider& wc = w.addComponent<WheelCollider>();
        wc.radius = 0.36f;
        GameObject& model = e.createObject("model", &car);
        model.transform().setLocalPosition(wheelAt[i]);
        (i < 2 ? cc.WColForward : cc.WColBack).emplace_back(&wc);
        (i < 2 ? cc.wheelsF : cc.wheelsB).emplace_back(&model);
    }
    for (int i = 0; i < 8; ++i) {
        // 0.785 is close to a quarter of pi, so eight steps go once round. The radius of 25 keeps
        // the ring inside the traffic loop, whose sides lie 40 from the centre.
        float a = static_cast<float>(i) * 0.785f;
        e.createObject(named("p", i)).transform().setPosition({std::sin(a) * 25, 0, std::cos(a) * 25});
    }
    // Drops log lines from here on, so that writing them does not weigh on the timings.
    e.log().setSink([](const std::string&) {});
}

void BM_TrafficFrame(benchmark::State& state) {
    Engine e;
    buildWorld(e, static_cast<int>(state.range(0)));
    warmUp(e);
    for (auto _ : state) e.tick(kStep);
    state.SetLabel(std::to_string(state.range(0)) + " traffic cars + 1 wheel-collider car");
}
BENCHMARK(BM_TrafficFrame)->Arg(20)->Unit(benchmark::kMicrosecond);

void BM_TrafficPhysicsStep(benchmark::State& state) {
    Engine e;
    buildWorld(e, static_cast<int>(state.range(0)));
    warmUp(e);
    PhysicsSystem& physics = e.system<PhysicsSystem>();
    // The engine is not ticked here, so the result leaves out the rest of a frame; the gap to
    // BM_TrafficFrame shows roughly what that rest costs.
    for (auto _ : state) physics.stepManually(kStep);
    state.SetLabel(std::to_string(state.range(0)) + " traffic cars + 1 wheel-collider car");
}
BENCHMARK(BM_TrafficPhysicsStep)->Arg(20)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
