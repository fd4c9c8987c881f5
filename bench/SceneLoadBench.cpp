// Loading and ending a scene of many root objects, plain and from a template, with a reference
// each: the time per object should stay flat as the scene grows.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include "platform/app/Runner.h"
#include "platform/content/JsonContent.h"
#include "platform/core/Engine.h"

using namespace bl;

namespace {

// Writes a scene file with the wanted number of root objects, then times creating an engine,
// loading that scene and destroying the engine. Both benchmarks share loadAndEnd() and differ only
// in the flag that makes writeScene() emit plain objects or template copies.
std::filesystem::path writeScene(int count, bool fromTemplate) {
    auto dir = std::filesystem::temp_directory_path() / ("bl-bench-load-" + std::to_string(count) + (fromTemplate ? "t" : "p"));
    std::filesystem::create_directories(dir / "scenes");
    std::filesystem::create_directories(dir / "resources");
    std::ofstream(dir / "resources/Crate.json") << R"({"name": "Crate", "children": [{"name": "lid"}]})";
    std::ofstream scene(dir / "scenes/many.json");
    // The anchor comes first, so each later entry can start with a comma, and the plain objects'
    // buttons have a target to name.
    scene << R"({"objects": [{"name": "Anchor"})";
    // Places the objects in rows of 100: number 250 lands at x = 50, z = 2.
    for (int i = 0; i < count; ++i) {
        if (fromTemplate) scene << R"(, {"template": "Crate", "position": [)" << i % 100 << ", 0, " << i / 100 << "]}";
        else scene << R"(, {"name": "o)" << i << R"(", "position": [)" << i % 100 << ", 0, " << i / 100
                   << R"(], "components": [{"type": "Button", "onClick": [{"target": "Anchor", "show": true}]}]})";
    }
    scene << "]}";
    // The scene stream is closed by its destructor on return, so the file is complete before the
    // caller loads it.
    return dir;
}

void loadAndEnd(benchmark::State& state, bool fromTemplate) {
    int count = static_cast<int>(state.range(0));
    auto dir = writeScene(count, fromTemplate);
    ComponentRegistry registry;
    registerPlatformComponents(registry);
    for (auto _ : state) {
        // Declared inside the loop so that tearing the scene down is part of each measurement.
        Engine engine;
        engine.setContent(std::make_unique<JsonContent>(dir, registry));
        engine.loadSceneNow("many");
        benchmark::DoNotOptimize(engine.objectCount());
    }
    // Counts only the generated roots, not the anchor or the lid under each crate.
    state.SetItemsProcessed(state.iterations() * count);
    std::filesystem::remove_all(dir);
}

void BM_LoadPlainObjects(benchmark::State& state) { loadAndEnd(state, false); }
void BM_LoadTemplateObjects(benchmark::State& state) { loadAndEnd(state, true); }
BENCHMARK(BM_LoadPlainObjects)->Arg(4000)->Arg(40000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadTemplateObjects)->Arg(4000)->Arg(40000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
