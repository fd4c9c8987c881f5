// One physics step of a herd on hilly terrain: each animal a capsule body with rotation locked on
// x and z and a sphere sensor of its own, walking in circles past static trigger zones.
// Arguments: animals, sensor placement (0: ahead of the body, as the game's animals do; 1: centred
// on the body's own capsule, the case Bullet handles badly unless same-object pairs are filtered).

#include "platform/physics/PhysicsWorld.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace {

constexpr float kStep = 0.02f;
constexpr int kTerrain = 129;
constexpr int kZones = 50;

void addTerrain(bl::PhysicsWorld& world) {
    std::vector<float> h(kTerrain * kTerrain);
    for (int r = 0; r < kTerrain; ++r)
        for (int c = 0; c < kTerrain; ++c)
            h[r * kTerrain + c] = 1.5f * std::sin(c * 0.05f) * std::cos(r * 0.04f);
    bl::ColliderDesc d;
    d.shape = bl::ShapeDesc::heightfield(kTerrain, kTerrain, 1.0f, h);
    d.tag = "ground";
    d.layer = 12;
    world.addStaticCollider(d, {{-64, 0, -64}, {}});
}

void addZones(bl::PhysicsWorld& world) {
    for (int i = 0; i < kZones; ++i) {
        bl::ColliderDesc d;
        d.shape = i % 2 ? bl::ShapeDesc::sphere(1.5f) : bl::ShapeDesc::box({3, 3, 3});
        d.isTrigger = true;
        d.tag = "food";
        float a = i * 0.7f;
        world.addStaticCollider(d, {{std::cos(a) * (4 + i * 0.5f), 1, std::sin(a) * (4 + i * 0.5f)}, {}});
    }
}

struct Herd {
    std::vector<bl::BodyId> bodies;
    std::vector<bl::Vec3> centres;
};

Herd addHerd(bl::PhysicsWorld& world, int count, bool centredSensor, std::vector<int>& owners) {
    Herd herd;
    owners.resize(count);
    int side = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
    for (int i = 0; i < count; ++i) {
        bl::Vec3 centre{(i % side - side / 2) * 3.0f, 0, (i / side - side / 2) * 3.0f};
        bl::BodyDesc b;
        b.pose.position = centre + bl::Vec3{0, 3, 0};
        b.freezeRotationX = b.freezeRotationZ = true;
        b.owner = &owners[i];
        bl::BodyId id = world.addBody(b);
        bl::ColliderDesc capsule;
        capsule.shape = bl::ShapeDesc::capsule(0.4f, 1.6f);
        capsule.center = {0, 0.8f, 0};
        capsule.tag = "Animal";
        capsule.owner = &owners[i];
        capsule.bodyOwner = &owners[i];
        world.addCollider(capsule, id);
        bl::ColliderDesc sensor;
        sensor.shape = bl::ShapeDesc::sphere(0.6f);
        sensor.center = centredSensor ? bl::Vec3{0, 0.8f, 0} : bl::Vec3{0, 0.8f, 1.0f};
        sensor.isTrigger = true;
        sensor.owner = &owners[i];
        sensor.bodyOwner = &owners[i];
        world.addCollider(sensor, id);
        herd.bodies.push_back(id);
        herd.centres.push_back(centre);
    }
    return herd;
}

// Each animal walks a circle of 4 m around its own spot, so herds keep crossing each other.
void steer(bl::PhysicsWorld& world, const Herd& herd, int stepIndex) {
    for (size_t i = 0; i < herd.bodies.size(); ++i) {
        float a = stepIndex * 0.02f + static_cast<float>(i);
        bl::Vec3 v = world.velocity(herd.bodies[i]);
        world.setVelocity(herd.bodies[i], {-std::sin(a) * 3.0f, v.y, std::cos(a) * 3.0f});
    }
}

void BM_PhysicsStepHerd(benchmark::State& state) {
    const int animals = static_cast<int>(state.range(0));
    const bool centred = state.range(1) != 0;
    bl::PhysicsWorld world;
    addTerrain(world);
    addZones(world);
    std::vector<int> owners;
    Herd herd = addHerd(world, animals, centred, owners);
    int stepIndex = 0;
    // Let them land and start walking before measuring.
    for (; stepIndex < 100; ++stepIndex) {
        steer(world, herd, stepIndex);
        world.step(kStep);
    }
    size_t events = 0;
    for (auto _ : state) {
        steer(world, herd, stepIndex++);
        world.step(kStep);
        events += world.contactEvents().size();
    }
    state.counters["events/step"] =
        benchmark::Counter(static_cast<double>(events), benchmark::Counter::kAvgIterations);
}

BENCHMARK(BM_PhysicsStepHerd)
    ->ArgNames({"animals", "centredSensor"})
    ->Args({100, 0})
    ->Args({100, 1})
    ->Args({400, 0})
    ->Args({400, 1})
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
