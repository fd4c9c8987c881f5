// A windowed frame of the game scene as the player sees it at 1280 x 720, on this machine's GL
// (llvmpipe: set LP_NUM_THREADS to compare 2, 4 and all threads): the world alone, the HUD
// alone, and the whole frame with the swap. Each iteration waits for the pixels.

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <sys/resource.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/GameSetup.h"
#include "platform/app/Runner.h"
#include "platform/content/JsonContent.h"
#include "platform/core/Engine.h"
#include "platform/render/Hud.h"
#include "platform/render/HudDrawer.h"
#include "platform/render/HudGui.h"
#include "platform/render/Renderer.h"
#include "platform/render/SceneDrawer.h"
#include "platform/render/Window.h"
#include "platform/ui/WidgetList.h"

namespace bl {
namespace {

std::filesystem::path assetsDir() { return std::filesystem::path(__FILE__).parent_path().parent_path() / "assets"; }

// Members are destroyed in reverse order, so the engine goes first, then the drawers and the HUD,
// then the renderer and the window they were built on; the runner, whose registry was given to the
// engine's content, goes last.
struct Game {
    Runner runner;
    std::unique_ptr<Window> window;
    std::unique_ptr<Renderer> renderer;
    std::unique_ptr<Hud> hud;
    std::unique_ptr<SceneDrawer> drawer;
    std::unique_ptr<HudDrawer> hudDrawer;
    std::unique_ptr<HudGui> gui;
    Engine engine;

    // Window, renderer and HUD are each tried only when the one before exists, so the single test
    // of hud covers a failure of all three.
    bool start() {
        WindowConfig config;
        config.resizable = false;
        std::string error;
        window = Window::create(config, error);
        if (window) renderer = Renderer::create(error);
        if (renderer) hud = Hud::create(*window, error);
        if (!hud) return false;
        drawer = std::make_unique<SceneDrawer>(*renderer);
        hudDrawer = std::make_unique<HudDrawer>(*hud);
        gui = std::make_unique<HudGui>(*hud);
        registerGame(runner);
        // The registry has to be filled by registerGame, and the content set, before the scene is
        // loaded.
        engine.setContent(std::make_unique<JsonContent>(assetsDir(), runner.registry()));
        engine.loadSceneNow("game");
        // Three seconds in: scenery settled, the camera behind the bird, the first hint shown.
        for (int i = 0; i < 120; ++i) engine.tick(1.0 / 40);
        window->pollEvents();
        return true;
    }

    void drawWorld() { drawer->draw(engine, window->width(), window->height()); }

    // The widget list is drawn before gui, both between begin and end, and is laid out for the
    // window's current size.
    void drawHud() {
        std::vector<HudItem> items = WidgetList::collect(engine, {float(window->width()), float(window->height())});
        hud->begin(window->input());
        hudDrawer->draw(items);
        gui->draw(engine, false);
        hud->end();
    }
};

// One Game serves all three benchmarks: the first call builds it, and a failed start is remembered
// as null, so it is not tried again. The engine is not ticked afterwards, so each iteration draws
// the same moment.
Game* game() {
    static std::unique_ptr<Game> g = [] {
        auto w = std::make_unique<Game>();
        return w->start() ? std::move(w) : nullptr;
    }();
    return g.get();
}

// Work of every thread of the process, the rasteriser's included: steadier than wall time on
// a busy machine.
double processCpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    auto s = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) * 1e-6; };
    return s(u.ru_utime) + s(u.ru_stime);
}

// Built after game() has returned, so loading is not counted; the destructor writes the result
// when the benchmark function returns. Four threads busy for 10 ms each in one iteration give
// about 40 ms here.
struct CpuMeter {
    benchmark::State& state;
    double start = processCpuSeconds();
    ~CpuMeter() {
        if (state.iterations() > 0)
            state.counters["cpuMs"] = (processCpuSeconds() - start) * 1000 / double(state.iterations());
    }
};

void counters(benchmark::State& state, const Game& g) {
    state.counters["drawCalls"] = g.renderer->stats().drawCalls;
    state.counters["triangles"] = g.renderer->stats().triangles;
    // kIsRate divides by the elapsed time: 30 iterations in 0.5 s show as 60.
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_GameWorld(benchmark::State& state) {
    Game* g = game();
    if (!g) return state.SkipWithError("no OpenGL context");
    CpuMeter cpu{state};
    for (auto _ : state) {
        g->drawWorld();
        glFinish();
    }
    counters(state, *g);
}
// Timed by the wall clock, since the main thread's CPU time leaves out what rasteriser threads do.
BENCHMARK(BM_GameWorld)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_GameHud(benchmark::State& state) {
    Game* g = game();
    if (!g) return state.SkipWithError("no OpenGL context");
    CpuMeter cpu{state};
    for (auto _ : state) {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        g->drawHud();
        glFinish();
    }
}
BENCHMARK(BM_GameHud)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_GameFrame(benchmark::State& state) {
    Game* g = game();
    if (!g) return state.SkipWithError("no OpenGL context");
    CpuMeter cpu{state};
    for (auto _ : state) {
        // The world goes first, so that the HUD lands on top of it.
        g->drawWorld();
        g->drawHud();
        g->window->swap();
        glFinish();
    }
    counters(state, *g);
}
BENCHMARK(BM_GameFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace bl

BENCHMARK_MAIN();
