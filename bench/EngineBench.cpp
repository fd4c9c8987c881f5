// One frame over many objects, and template copies, of the engine core.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include "platform/app/Runner.h"
#include "platform/content/JsonContent.h"
#include "platform/core/Engine.h"

using namespace bl;

namespace {

// Times two loads on the engine core: ticking many objects that each carry one small component,
// and copying and destroying a JSON template. The first builds its objects before the timed loop.
// The second writes its template to a temporary directory for JsonContent and deletes the
// directory once timing is over.
struct Spinner : Component {
    float angle = 0;
    void update() override { angle += engine().time().deltaTime; }
};

void BM_FrameOverObjects(benchmark::State& state) {
    Engine engine;
    for (int i = 0; i < state.range(0); ++i) engine.createObject(std::to_string(i)).addComponent<Spinner>();
    for (auto _ : state) engine.tick(1.0 / 40);
    // Counts object updates, so the two sizes compare directly: 10 iterations over 4000 objects
    // report 40000 items.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameOverObjects)->Arg(1000)->Arg(4000);

void BM_CopyAndRemoveTemplate(benchmark::State& state) {
    auto dir = std::filesystem::temp_directory_path() / "bl-bench-assets";
    std::filesystem::create_directories(dir / "resources/Bots");
    std::filesystem::create_directories(dir / "scenes");
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before JsonContent can read it.
    std::ofstream(dir / "resources/Bots/Dog.json") << R"({"name": "Dog", "tag": "Animal", "components": [
        {"type": "Rigidbody", "freezeRotationX": true, "freezeRotationZ": true},
        {"type": "CapsuleCollider", "radius": 0.4, "height": 1.2},
        {"type": "Animation", "clips": [{"name": "Idle", "tracks": [{"path": "head", "rotation": [[0, 0, 0, 0], [1, 10, 0, 0]]}]}]}],
      "children": [{"name": "body", "components": [{"type": "MeshRenderer", "shape": "Capsule"}]},
                   {"name": "head", "position": [0, 0.8, 0.5], "components": [{"type": "MeshRenderer", "shape": "Sphere"}]}]})";
    ComponentRegistry registry;
    registerPlatformComponents(registry);
    Engine engine;
    engine.setContent(std::make_unique<JsonContent>(dir, registry));
    for (auto _ : state) {
        // The path must keep matching the file written above, since the result is dereferenced at
        // once.
        for (int i = 0; i < 50; ++i)
            engine.destroy(*engine.instantiate("Bots/Dog", {static_cast<float>(i), 0, 0}));
        // This is timed too, so each copy also bears a fiftieth of a tick.
        engine.tick(1.0 / 40);
    }
    state.SetItemsProcessed(state.iterations() * 50);
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_CopyAndRemoveTemplate);

}  // namespace

BENCHMARK_MAIN();
