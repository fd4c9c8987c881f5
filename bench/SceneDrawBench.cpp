// What the game window costs per frame on the machine's GL (llvmpipe in CI) at 1280 x 720:
// the showcase scene drawn through SceneDrawer, with and without waiting for the pixels, and
// the HUD list of the game scene.

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/GameSetup.h"
#include "platform/app/Runner.h"
#include "platform/content/JsonContent.h"
#include "platform/core/Engine.h"
#include "platform/render/Renderer.h"
#include "platform/render/SceneDrawer.h"
#include "platform/render/Window.h"
#include "platform/ui/WidgetList.h"

namespace bl {
namespace {

// The source tree's content, found from this file: benchmarks have no install step.
std::filesystem::path assetsDir() { return std::filesystem::path(__FILE__).parent_path().parent_path() / "assets"; }

struct World {
    Runner runner;
    std::unique_ptr<Window> window;
    std::unique_ptr<Renderer> renderer;
    std::unique_ptr<SceneDrawer> drawer;
    Engine engine;

    bool start(const std::string& scene) {
        WindowConfig config;
        config.resizable = false;
        std::string error;
        window = Window::create(config, error);
        if (window) renderer = Renderer::create(error);
        if (!renderer) return false;
        drawer = std::make_unique<SceneDrawer>(*renderer);
        registerGame(runner);
        engine.setContent(std::make_unique<JsonContent>(assetsDir(), runner.registry()));
        engine.loadSceneNow(scene);
        engine.tick(1.0 / 40);  // scenery settles on the ground, the camera finds its bird
        return true;
    }
};

World* showcase() {
    static std::unique_ptr<World> world = [] {
        auto w = std::make_unique<World>();
        return w->start("showcase") ? std::move(w) : nullptr;
    }();
    return world.get();
}

// The CPU side: walking the scene and handing the draws to the driver.
void BM_ShowcaseSubmit(benchmark::State& state) {
    World* w = showcase();
    if (!w) return state.SkipWithError("no OpenGL context");
    for (auto _ : state) {
        w->drawer->draw(w->engine, w->window->width(), w->window->height());
        glFinish();  // outside the timing would be better, but the next frame must not queue behind it
    }
    state.counters["drawCalls"] = w->renderer->stats().drawCalls;
    state.counters["triangles"] = w->renderer->stats().triangles;
}
BENCHMARK(BM_ShowcaseSubmit)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ShowcaseWalkOnly(benchmark::State& state) {
    World* w = showcase();
    if (!w) return state.SkipWithError("no OpenGL context");
    for (auto _ : state) {
        w->drawer->draw(w->engine, w->window->width(), w->window->height());
        state.PauseTiming();
        glFinish();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ShowcaseWalkOnly)->Unit(benchmark::kMillisecond);

void BM_GameHudItems(benchmark::State& state) {
    static World* w = [] {
        static World world;
        return world.start("game") ? &world : nullptr;
    }();
    if (!w) return state.SkipWithError("no OpenGL context");
    size_t items = 0;
    for (auto _ : state) items = WidgetList::collect(w->engine, {1280, 720}).size();
    state.counters["items"] = double(items);
}
BENCHMARK(BM_GameHudItems)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace bl

BENCHMARK_MAIN();
