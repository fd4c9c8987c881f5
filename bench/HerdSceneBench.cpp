// Whole frames of a herd scene, through the engine as the game runs it: N wandering animals on a
// 400-unit hilly terrain, each a capsule body (with or without a trigger sensor on the same
// centre) walked by moving its position and kept on the ground, with four animated legs, and a
// kinematic player with two sensors circling among them. Frames of 1/40 s, physics at 50 Hz;
// building the scene and its first second are left out.
// Arguments: animals, sensors (1: every animal carries one), walkers (1: the animals walk on the
// terrain by the world's height test instead of Bullet's contacts with the heightfield).
//
// BM_HerdSensorsHeard: the walkers with sensors, heard by no one, by a listener of the border's
// tag only, or by one of every tag.
//
// BM_GameAnimalsStartup: N copies of the game's own stag template (health bar, bot, animation)
// made under a scene with or without a camera, up to the end of their first frame.

#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <random>
#include <span>
#include <string_view>

#include "app/GameSetup.h"
#include "creatures/KeepAboveGround.h"
#include "platform/anim/Animation.h"
#include "platform/app/Runner.h"
#include "platform/content/JsonContent.h"
#include "platform/core/Engine.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/physics/TerrainCollider.h"
#include "platform/view/CameraView.h"
#include "platform/terrain/Terrain.h"

using namespace bl;

namespace {

constexpr double kFrame = 1.0 / 40;
constexpr float kHalfField = 190;

// Walks straight ahead and now and then takes a new heading, as the game's animals do.
struct Wander : Component {
    float speed = 3.3f;
    float untilTurn = 0;
    void update() override {
        float dt = engine().time().deltaTime;
        untilTurn -= dt;
        Transform& t = transform();
        Vec3 p = t.position();
        bool outside = std::fabs(p.x) > kHalfField || std::fabs(p.z) > kHalfField;
        if (untilTurn <= 0 || outside) {
            float yaw = outside ? std::atan2(-p.x, -p.z) * 57.29578f : engine().random().range(0.0f, 360.0f);
            t.setRotation(Quat::euler({0, yaw, 0}));
            untilTurn = engine().random().range(2.0f, 6.0f);
        }
        t.setPosition(p + t.forward() * (speed * dt));
    }
};

// Moves its object round a circle at the ground's height.
struct Circle : Component {
    float radius = 40, speed = 8;
    Ref<Terrain> ground;
    void start() override { ground = engine().findObjectOfType<Terrain>(); }
    void update() override {
        float a = static_cast<float>(engine().time().time) * speed / radius;
        Vec3 p{std::cos(a) * radius, 0, std::sin(a) * radius};
        if (Terrain* g = ground.get()) p.y = g->heightAt(p.x, p.z);
        transform().setPosition(p);
        transform().setRotation(Quat::euler({0, -a * 57.29578f, 0}));
    }
};

// Hears its animal's trigger reports: of every tag, or (naming it) only of the border's, as the
// game's bots do.
struct Listener : Component {
    int borders = 0;
    void onTriggerEnter(Collider& other) override { borders += other.gameObject().compareTag("Border"); }
};
struct BorderListener : Listener {
    static constexpr std::string_view kTags[] = {"Border"};
    std::span<const std::string_view> triggerTags() const override { return kTags; }
};

std::vector<AnimationKey> swing(float degrees) {
    return {{0, degrees, 0, 0}, {0.25f, 0, 0, 0}, {0.5f, -degrees, 0, 0}, {0.75f, 0, 0, 0}, {1, degrees, 0, 0}};
}

void addTerrain(Engine& engine) {
    GameObject& g = engine.createHeldObject("Terrain");
    auto& t = g.addComponent<Terrain>();
    t.size = 400;
    t.resolution = 161;
    g.addComponent<TerrainCollider>();
    engine.release(g);
}

void addPlayer(Engine& engine) {
    GameObject& p = engine.createHeldObject("Player");
    p.setTag("Player");
    p.addComponent<Rigidbody>().isKinematic = true;
    auto& body = p.addComponent<CapsuleCollider>();
    body.radius = 0.3f;
    body.height = 1;
    body.center = {0, 0.5f, 0};
    p.addComponent<Circle>();
    const struct { const char* name; Vec3 at; float radius; } sensors[] = {
        {"Front", {0, 0.5f, 0.8f}, 0.8f}, {"Near", {0, 0.5f, 0}, 4}};
    for (const auto& s : sensors) {
        GameObject& o = engine.createHeldObject(s.name, &p);
        o.transform().setLocalPosition(s.at);
        auto& c = o.addComponent<SphereCollider>();
        c.isTrigger = true;
        c.radius = s.radius;
    }
    engine.release(p);
}

enum class Hears { Nothing, Borders, Everything };

void addAnimal(Engine& engine, const Terrain& ground, std::mt19937& rng, bool sensor, bool walker,
               Hears hears = Hears::Nothing) {
    std::uniform_real_distribution<float> at(-kHalfField, kHalfField);
    float x = at(rng), z = at(rng);
    GameObject& a = engine.createHeldObject("Animal");
    a.setTag("Animal");
    a.transform().setPosition({x, ground.heightAt(x, z), z});
    GameObject& model = engine.createHeldObject("Model", &a);
    engine.createHeldObject("Body", &model).transform().setLocalPosition({0, 0.9f, 0});
    engine.createHeldObject("Head", &model).transform().setLocalPosition({0, 1.5f, 0.6f});
    AnimationClip clip;
    clip.name = "walk";
    for (const char* leg : {"LegFL", "LegFR", "LegBL", "LegBR"}) {
        engine.createHeldObject(leg, &model).transform().setLocalPosition({0, 0.7f, 0});
        clip.tracks.push_back({std::string("Model/") + leg, {}, swing(20), {}});
    }
    auto& rb = a.addComponent<Rigidbody>();
    rb.mass = 20;
    rb.freezeRotationX = rb.freezeRotationZ = true;
    rb.drag = 0.5f;
    rb.angularDrag = 2;
    rb.walksOnTerrain = walker;
    auto& capsule = a.addComponent<CapsuleCollider>();
    capsule.radius = 0.3f;
    capsule.height = 1.9f;
    capsule.center = {0, 0.95f, 0};
    if (sensor) {
        auto& s = a.addComponent<SphereCollider>();
        s.isTrigger = true;
        s.radius = 1;
        s.center = capsule.center;
    }
    auto& anim = a.addComponent<Animation>();
    anim.clips.push_back(std::move(clip));
    anim.playOnStart = "walk";
    a.addComponent<Wander>();
    a.addComponent<KeepAboveGround>();
    if (hears == Hears::Borders) a.addComponent<BorderListener>();
    if (hears == Hears::Everything) a.addComponent<Listener>();
    engine.release(a);
}

void BM_HerdFrame(benchmark::State& state) {
    const int animals = static_cast<int>(state.range(0));
    const bool sensors = state.range(1) != 0;
    const bool walkers = state.range(2) != 0;
    Engine engine;
    addTerrain(engine);
    addPlayer(engine);
    const Terrain& ground = *engine.findObjectOfType<Terrain>();
    std::mt19937 rng(7);
    for (int i = 0; i < animals; ++i) addAnimal(engine, ground, rng, sensors, walkers);
    for (int i = 0; i < 40; ++i) engine.tick(kFrame);
    for (auto _ : state) engine.tick(kFrame);
    state.counters["objects"] = static_cast<double>(engine.objectCount());
}
BENCHMARK(BM_HerdFrame)
    ->ArgNames({"animals", "sensors", "walkers"})
    ->ArgsProduct({{40, 400, 4000}, {0, 1}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

// Walking animals with sensors whose reports someone hears: hears 0, no one; 1, a listener that
// names the border's tag (sensor pairs between animals go untested); 2, one of every tag (all
// pairs tested and reported, as before listeners could name their tags).
void BM_HerdSensorsHeard(benchmark::State& state) {
    const int animals = static_cast<int>(state.range(0));
    const auto hears = static_cast<Hears>(state.range(1));
    Engine engine;
    addTerrain(engine);
    addPlayer(engine);
    const Terrain& ground = *engine.findObjectOfType<Terrain>();
    std::mt19937 rng(7);
    for (int i = 0; i < animals; ++i) addAnimal(engine, ground, rng, true, true, hears);
    for (int i = 0; i < 40; ++i) engine.tick(kFrame);
    for (auto _ : state) engine.tick(kFrame);
}
BENCHMARK(BM_HerdSensorsHeard)
    ->ArgNames({"animals", "hears"})
    ->ArgsProduct({{400, 4000}, {0, 1, 2}})
    ->Unit(benchmark::kMillisecond);

void BM_GameAnimalsStartup(benchmark::State& state) {
    const int animals = static_cast<int>(state.range(0));
    const bool camera = state.range(1) != 0;
    Runner runner;
    registerGame(runner);
    for (auto _ : state) {
        auto engine = std::make_unique<Engine>();
        engine->setContent(std::make_unique<JsonContent>(BIRDLANDS_SOURCE_ASSETS, runner.registry()));
        addTerrain(*engine);
        // As in the game, the holder of the managers comes before the animals that look it up.
        engine->createObject("GameManager");
        if (camera) engine->createObject("Camera").addComponent<CameraView>();
        GameObject& bots = engine->createObject("_Bots");
        std::mt19937 rng(7);
        std::uniform_real_distribution<float> at(-kHalfField, kHalfField);
        for (int i = 0; i < animals; ++i) engine->instantiate("Bots/BotStag", {at(rng), 0, at(rng)}, {}, &bots);
        if (engine->objectCount() < static_cast<size_t>(animals)) state.SkipWithError("no stag template");
        engine->tick(kFrame);
        // Tearing the scene down is not start-up.
        state.PauseTiming();
        engine.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_GameAnimalsStartup)
    ->ArgNames({"animals", "camera"})
    ->ArgsProduct({{40, 400, 4000}, {1, 0}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
