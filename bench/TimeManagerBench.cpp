// The update dispatcher: one per-frame pass over many registered objects, and a registration
// and removal made from inside a pass.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "platform/core/Engine.h"
#include "services/TimeManager.h"

using namespace bl;
using namespace bl::TimeManagement;

namespace {

struct Spinner : IUpdatable {
    float angle = 0;
    std::function<void()> during;
    void OnUpdate() override {
        angle += 0.025f;
        if (during) during();
    }
};

// Only the dispatcher's frame pass: the dispatcher is the one live component.
void BM_PassOverRegistered(benchmark::State& state) {
    Engine engine;
    std::vector<std::unique_ptr<Spinner>> objects;
    for (int i = 0; i < state.range(0); ++i) {
        objects.push_back(std::make_unique<Spinner>());
        TimeManager::AddUpdatable(objects.back().get());
    }
    engine.tick(0);
    for (auto _ : state) engine.tick(1.0 / 40);
    state.SetItemsProcessed(state.iterations() * state.range(0));
    for (auto& o : objects) TimeManager::RemoveUpdatable(o.get());
}
BENCHMARK(BM_PassOverRegistered)->Arg(1000)->Arg(10000);

// The same pass, in which one object registers a newcomer and removes it again.
void BM_RegisterAndRemoveDuringPass(benchmark::State& state) {
    Engine engine;
    std::vector<std::unique_ptr<Spinner>> objects;
    for (int i = 0; i < 10000; ++i) {
        objects.push_back(std::make_unique<Spinner>());
        TimeManager::AddUpdatable(objects.back().get());
    }
    Spinner newcomer;
    objects[5000]->during = [&] {
        for (int i = 0; i < state.range(0); ++i) {
            TimeManager::AddUpdatable(&newcomer);
            TimeManager::RemoveUpdatable(&newcomer);
        }
    };
    engine.tick(0);
    for (auto _ : state) engine.tick(1.0 / 40);
    state.SetItemsProcessed(state.iterations() * state.range(0));
    for (auto& o : objects) TimeManager::RemoveUpdatable(o.get());
}
BENCHMARK(BM_RegisterAndRemoveDuringPass)->Arg(0)->Arg(1)->Arg(1000);

}  // namespace

BENCHMARK_MAIN();
