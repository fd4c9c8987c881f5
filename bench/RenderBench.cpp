// Frame cost of the renderer on this machine's GL (llvmpipe in CI): a 200 x 200 terrain, water
// and about 3000 instanced parts at 1280 x 720, with and without the HUD on top.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/Hud.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"

namespace bl {
namespace {

// Draws a fixed scene in a real window and times whole frames, with and without a HUD, and the
// queueing of the parts by itself. The first call of scene() creates the window, renderer, HUD and
// part list, and the three benchmarks then share them. In the frame benchmarks drawWorld()
// completes the 3D frame, drawHud() optionally adds widgets over it, and the swap is timed with
// them. When the setup fails, scene() returns null and each benchmark reports itself as skipped.
struct PartDraw {
    Primitive shape;
    Mat4 world;
    Color colour;
};

// Members are destroyed in reverse order, so the window must stay first: the HUD and renderer then
// go while it still exists.
struct Scene {
    std::unique_ptr<Window> window;
    std::unique_ptr<Renderer> renderer;
    std::unique_ptr<Hud> hud;
    MeshId terrain;
    std::vector<PartDraw> parts;
    Camera camera;
    Lighting lighting;
};

TerrainDesc rollingTerrain() {
    TerrainDesc t;
    t.cellsX = t.cellsZ = 200;
    t.cellSize = 2;
    // Half of 200 cells * 2 units, which centres the terrain on the world's origin.
    t.origin = {-200, 0, -200};
    // Heights belong to cell corners, hence 201 a side, stored row by row along z: x = 3, z = 2 is
    // at 2 * 201 + 3 = 405.
    t.heights.resize(201 * 201);
    for (int z = 0; z <= 200; ++z)
        for (int x = 0; x <= 200; ++x)
            t.heights[z * 201 + x] = 4 * std::sin(x * 0.1f) * std::cos(z * 0.08f) + 2;
    return t;
}

// About 3000 parts: 300 creatures and props of ten primitives each, spread around the camera.
std::vector<PartDraw> creatureParts() {
    std::vector<PartDraw> parts;
    // One shape for each of a creature's ten parts, so the length must match the inner loop below.
    const Primitive shapes[] = {Primitive::Capsule, Primitive::Sphere, Primitive::Sphere, Primitive::Box,
                                Primitive::Box,     Primitive::Cone,   Primitive::Cylinder, Primitive::Cylinder,
                                Primitive::Sphere,  Primitive::Box};
    uint32_t seed = 12345;
    auto random01 = [&] {
        // Unsigned arithmetic wraps by definition, so the sequence is the same on each run. The
        // upper 24 bits fit a float exactly, and dividing them by 2^24 keeps the result at or
        // above 0 and below 1.
        seed = seed * 1664525u + 1013904223u;
        return float(seed >> 8) / float(1u << 24);
    };
    for (int c = 0; c < 300; ++c) {
        // Braced initialisers are evaluated left to right, which keeps x and z from swapping their
        // random values between compilers.
        Vec3 base{random01() * 300 - 150, 4, random01() * 300 - 150};
        Quat heading = Quat::euler(0, random01() * 360, 0);
        Color colour{random01(), random01(), random01(), 1};
        for (int p = 0; p < 10; ++p) {
            // Lays the parts out three to a row: part 7 gets x = 0 and y = 0.8, and part 9 stands
            // alone at y = 1.2. The offset is turned by the heading below, so the group rotates as
            // one body.
            Vec3 offset{float(p % 3) * 0.4f - 0.4f, float(p / 3) * 0.4f, 0};
            parts.push_back({shapes[p], Mat4::trs(base + heading * offset, heading, Vec3{0.5f, 0.5f, 0.5f}), colour});
        }
    }
    return parts;
}

Scene* scene() {
    // Runs once, and a failure is kept too: later calls return the same null without trying again.
    // The static keeps ownership, so callers must not delete the pointer.
    static std::unique_ptr<Scene> s = [] {
        auto sc = std::make_unique<Scene>();
        WindowConfig config;
        config.title = "render bench";
        std::string error;
        // The window comes first because GL calls need a current context.
        sc->window = Window::create(config, error);
        if (!sc->window) {
            std::fprintf(stderr, "no window: %s\n", error.c_str());
            return std::unique_ptr<Scene>();
        }
        sc->renderer = Renderer::create(error);
        sc->hud = Hud::create(*sc->window, error);
        if (!sc->renderer || !sc->hud) {
            std::fprintf(stderr, "no renderer or HUD: %s\n", error.c_str());
            return std::unique_ptr<Scene>();
        }
        sc->terrain = sc->renderer->createTerrain(rollingTerrain());
        sc->parts = creatureParts();
        sc->camera = Camera::lookingAt({0, 30, -120}, {0, 0, 0});
        sc->lighting.fog.mode = FogMode::Exp;
        sc->lighting.fog.density = 0.004f;
        sc->window->pollEvents();
        return sc;
    }();
    return s.get();
}

void drawWorld(Scene& s) {
    Renderer& r = *s.renderer;
    r.beginFrame(s.camera, s.lighting, s.window->width(), s.window->height());
    r.draw(s.terrain, Mat4::identity(), {1, 1, 1, 1});
    for (const PartDraw& p : s.parts) r.draw(r.primitive(p.shape), p.world, p.colour);
    // The terrain's heights run from -2 to 6, so water at 0.5 fills the valleys and leaves the
    // hills dry.
    r.drawWater(Mat4::trs({0, 0.5f, 0}, Quat::identity(), Vec3{400, 1, 400}), {0.1f, 0.35f, 0.55f, 0.6f});
    r.endFrame();
}

void drawHud(Scene& s) {
    Hud& hud = *s.hud;
    hud.begin(s.window->input());
    Vec2 screen = hud.screenSize();
    // Each bar is layered from back to front: a dark full-width image, the fill, then the text.
    // The fill of 0.6 agrees with 120 / 200.
    for (int i = 0; i < 3; ++i) {
        Rect bar = anchoredRect(HudAnchor::TopLeft, {20, 20 + 40.0f * i}, {300, 28}, screen);
        hud.image(bar, {Color{0, 0, 0, 0.5f}, 1, FillDirection::LeftToRight, 14});
        hud.image(bar, {Color{0.9f, 0.3f, 0.2f, 1}, 0.6f, FillDirection::LeftToRight, 14});
        hud.text(bar, "120 / 200", {20});
    }
    const char* labels[] = {"Fly", "Attack", "Food", "Turbo", "Heal"};
    for (int i = 0; i < 5; ++i) {
        ButtonStyle b;
        b.label = labels[i];
        b.keyHint = "[F]";
        // Buttons are placed leftwards from the corner at -20, -170, -320 and so on; a step of 150
        // with a width of 140 leaves gaps of 10.
        hud.button(labels[i], anchoredRect(HudAnchor::BottomRight, {-20 - 150.0f * i, -20}, {140, 90}, screen), b);
    }
    hud.text(anchoredRect(HudAnchor::Top, {0, 20}, {600, 80}, screen), "Eat five worms and fly to the old oak", {30});
    hud.end();
}

void reportCounters(benchmark::State& state, const Scene& s) {
    const FrameStats& stats = s.renderer->stats();
    state.counters["drawCalls"] = stats.drawCalls;
    state.counters["instances"] = stats.instances;
    state.counters["culled"] = s.renderer->culledLastFrame();
    state.counters["triangles"] = stats.triangles;
    // A rate counter is divided by the elapsed time: 120 frames in 2 seconds show as 60.
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_WorldFrame(benchmark::State& state) {
    Scene* s = scene();
    if (!s) {
        // SkipWithError does not leave the function, so the return is needed before s is
        // dereferenced.
        state.SkipWithError("no OpenGL context");
        return;
    }
    for (auto _ : state) {
        drawWorld(*s);
        s->window->swap();
    }
    reportCounters(state, *s);
}
// Wall time is used because rendering work on other threads or the GPU is missing from this
// thread's CPU time.
BENCHMARK(BM_WorldFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_WorldAndHudFrame(benchmark::State& state) {
    Scene* s = scene();
    if (!s) {
        state.SkipWithError("no OpenGL context");
        return;
    }
    for (auto _ : state) {
        drawWorld(*s);
        drawHud(*s);
        s->window->swap();
    }
    reportCounters(state, *s);
}
BENCHMARK(BM_WorldAndHudFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

// The CPU side alone: queueing 3000 parts with their culling, without the GPU work.
void BM_QueueParts(benchmark::State& state) {
    Scene* s = scene();
    if (!s) {
        state.SkipWithError("no OpenGL context");
        return;
    }
    Renderer& r = *s->renderer;
    for (auto _ : state) {
        r.beginFrame(s->camera, s->lighting, s->window->width(), s->window->height());
        for (const PartDraw& p : s->parts) r.draw(r.primitive(p.shape), p.world, p.colour);
    }
    // Ends the last frame begun in the loop. It stands after the loop so that submitting the queue
    // stays out of the timing.
    r.endFrame();
    state.SetItemsProcessed(state.iterations() * int64_t(s->parts.size()));
}
BENCHMARK(BM_QueueParts)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace bl

BENCHMARK_MAIN();
