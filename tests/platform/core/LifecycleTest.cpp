/*
 * Drives an engine frame by frame with tick and compares the calls that probes wrote to a shared
 * log with the expected order. The lists show the order inside a tick: starts, update, late
 * update, a second round of starts, then fixed steps. Removals asked for during a frame have taken
 * effect by the time tick returns. Objects that must begin inactive are created held, switched
 * off, given their components and then released. The remaining tests cover scaled time, lookup by
 * name, tag or type, and the per-engine instance cache.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/core/CallProbe.h"

using namespace bl;
using namespace bl::test;
using Calls = std::vector<std::string>;

namespace {

// 0.025 s is a little longer than one physics step of 0.02 s, so the very first tick already holds
// one fixedUpdate.
constexpr float kFrame = 1.0f / 40;

struct Lifecycle : testing::Test {
    CallLog log;  // outlives the engine, which reports removals as it ends
    Engine engine;

    // The object and its probe share one name, so log entries and engine.find use the same key.
    CallProbe& probe(const std::string& who, GameObject* parent = nullptr) {
        return engine.createObject(who, parent).addComponent<CallProbe>(&log, who);
    }
};

// Runs a hook in its start().
struct StartHook : Component {
    std::function<void()> hook;
    void start() override {
        if (hook) hook();
    }
};

}  // namespace

TEST_F(Lifecycle, ACreatedObjectIsAwakeAtOnceAndStartsBeforeItsFirstUpdate) {
    probe("a");
    EXPECT_EQ(log.of("a"), (Calls{"awake", "onEnable"}));
    engine.tick(kFrame);
    EXPECT_EQ(log.of("a"), (Calls{"awake", "onEnable", "start", "update", "lateUpdate", "fixedUpdate"}));
}

TEST_F(Lifecycle, AnObjectActivatedLaterIsCreatedAtItsFirstActivation) {
    GameObject& o = engine.createHeldObject("late");
    // Switched off while still held, so the probe is added to an inactive object and even its
    // awake waits for the first setActive(true).
    o.setActive(false);
    o.addComponent<CallProbe>(&log, "late");
    engine.release(o);
    engine.tick(kFrame);
    EXPECT_TRUE(log.of("late").empty());

    o.setActive(true);
    EXPECT_EQ(log.of("late"), (Calls{"awake", "onEnable"}));
    o.setActive(false);
    o.setActive(true);
    // awake comes with the first activation; switching off and on again adds just onDisable and
    // onEnable.
    EXPECT_EQ(log.of("late"), (Calls{"awake", "onEnable", "onDisable", "onEnable"}));
}

TEST_F(Lifecycle, AChildFollowsItsParentsActiveState) {
    CallProbe& parent = probe("parent");
    probe("child", &parent.gameObject());
    log.calls.clear();
    // Only the parent is switched off. The child goes inactive through it and is told after it.
    parent.gameObject().setActive(false);
    EXPECT_EQ(log.calls, (Calls{"parent.onDisable", "child.onDisable"}));
    EXPECT_FALSE(engine.find("child"));
}

TEST_F(Lifecycle, AComponentAddedMidFrameStartsNextFrameAndSkipsThisFramesUpdate) {
    CallProbe& a = probe("a");
    bool added = false;
    a.onUpdate = [&] {
        // The hook runs again in the second tick; without this flag it would add more probes
        // logging as "b" and "c" and spoil the lists.
        if (added) return;
        added = true;
        a.gameObject().addComponent<CallProbe>(&log, "b");
        engine.createObject("c").addComponent<CallProbe>(&log, "c");
    };
    engine.tick(kFrame);
    // b missed this tick's start round, update and lateUpdate, but the start round ahead of the
    // fixed step picks it up, so start and fixedUpdate still fall in this tick.
    EXPECT_EQ(log.of("b"), (Calls{"awake", "onEnable", "start", "fixedUpdate"}));
    engine.tick(kFrame);
    EXPECT_EQ(log.of("b"), (Calls{"awake", "onEnable", "start", "fixedUpdate", "update", "lateUpdate", "fixedUpdate"}));
    EXPECT_EQ(log.of("c"), log.of("b"));
}

TEST_F(Lifecycle, StartsFollowSceneOrderAndOneQueuedByAStartLaterInTheSceneJoinsThePass) {
    // Creation order is scene order here: early, first, b, and later c.
    GameObject& early = engine.createHeldObject("early");
    early.setActive(false);
    early.addComponent<CallProbe>(&log, "early");
    engine.release(early);
    GameObject& first = engine.createHeldObject("first");
    first.setActive(false);
    first.addComponent<CallProbe>(&log, "first");
    engine.release(first);
    CallProbe& b = probe("b");
    // The hook can be set after addComponent because start waits for the next tick.
    b.gameObject().addComponent<StartHook>().hook = [&] {
        early.setActive(true);  // before b in the scene: waits for the next pass
        engine.createObject("c").addComponent<CallProbe>(&log, "c");  // after b: joins this one
    };
    first.setActive(true);  // enabled after b, but earlier in the scene: starts before b
    log.calls.clear();
    engine.tick(kFrame);
    // b's start wakes early and c. c lies ahead of the pass and starts in it, so it gets this
    // frame's update. early lies behind, so it misses update and lateUpdate and starts in the
    // round before the fixed step, where scene order puts its fixedUpdate first.
    EXPECT_EQ(log.calls, (Calls{"first.start", "b.start", "early.awake", "early.onEnable", "c.awake", "c.onEnable",
                                "c.start", "first.update", "b.update", "c.update", "first.lateUpdate", "b.lateUpdate",
                                "c.lateUpdate", "early.start", "early.fixedUpdate", "first.fixedUpdate",
                                "b.fixedUpdate", "c.fixedUpdate"}));
}

TEST_F(Lifecycle, RemovalTakesEffectAtTheEndOfTheFrame) {
    CallProbe& a = probe("a");
    CallProbe& b = probe("b");
    // A Ref turns false once its target is removed, whereas the plain references a and b would
    // dangle.
    Ref<GameObject> ra(&a.gameObject());
    Ref<CallProbe> rb(&b);
    a.onUpdate = [&] {
        engine.destroy(a.gameObject());
        EXPECT_TRUE(ra) << "still there until the frame ends";
        EXPECT_FALSE(engine.find("a")) << "but no longer found";
    };
    engine.tick(kFrame);
    EXPECT_FALSE(ra);
    // Destroyed in its own update, a gets neither lateUpdate nor fixedUpdate in that frame, while
    // b runs through it whole.
    EXPECT_EQ(log.of("a"), (Calls{"awake", "onEnable", "start", "update", "onDisable", "onDestroy"}));
    EXPECT_EQ(log.of("b"), (Calls{"awake", "onEnable", "start", "update", "lateUpdate", "fixedUpdate"}));

    engine.destroy(b);
    engine.tick(kFrame);
    EXPECT_FALSE(rb);
    EXPECT_TRUE(engine.find("b")) << "removing a component leaves its object";
}

TEST_F(Lifecycle, RemovingAnObjectRemovesItsChildren) {
    CallProbe& parent = probe("parent");
    CallProbe& child = probe("child", &parent.gameObject());
    Ref<CallProbe> rc(&child);
    engine.destroy(parent.gameObject());
    engine.tick(kFrame);
    EXPECT_FALSE(rc);
    EXPECT_EQ(engine.objectCount(), 0u);
    EXPECT_EQ(log.of("child").back(), "onDestroy");
}

TEST_F(Lifecycle, PhysicsStepsFollowScaledTime) {
    struct Case { float timeScale; int frames; int steps; };
    // A step takes 0.02 s of scaled time: 4 frames are 0.1 s and give 5 steps, 8 frames at half
    // speed are 0.1 s as well, and scale 0 gives none.
    const Case cases[] = {{1, 4, 5}, {1, 40, 50}, {0, 40, 0}, {0.5f, 8, 5}};
    for (const auto& c : cases) {
        // Each case has its own engine so no leftover time carries over. The log is declared first
        // so that it is destroyed last.
        CallLog l;
        Engine e;
        e.createObject("p").addComponent<CallProbe>(&l, "p");
        e.setTimeScale(c.timeScale);
        for (int i = 0; i < c.frames; ++i) e.tick(kFrame);
        auto calls = l.of("p");
        EXPECT_EQ(std::count(calls.begin(), calls.end(), "fixedUpdate"), c.steps)
            << "time scale " << c.timeScale << ", " << c.frames << " frames";
    }
}

TEST_F(Lifecycle, TimeCountsScaledAndRealSeparately) {
    engine.setTimeScale(0.5f);
    for (int i = 0; i < 40; ++i) engine.tick(kFrame);
    EXPECT_EQ(engine.time().frameCount, 40);
    // 40 frames of 0.025 s make 1 s of real time and, at half speed, 0.5 s of scaled time.
    EXPECT_NEAR(engine.time().realtimeSinceStartup, 1.0, 1e-6);
    EXPECT_NEAR(engine.time().time, 0.5, 1e-6);
    EXPECT_FLOAT_EQ(engine.time().deltaTime, kFrame * 0.5f);
    EXPECT_FLOAT_EQ(engine.time().unscaledDeltaTime, kFrame);
}

TEST_F(Lifecycle, FindingSeesActiveObjectsInSceneOrder) {
    probe("x").gameObject().setTag("Animal");
    GameObject& hidden = probe("y").gameObject();
    hidden.setTag("Animal");
    probe("z").gameObject().setTag("Animal");
    // Switched off between two matches, so the results must skip it and still keep x before z.
    hidden.setActive(false);
    auto found = engine.findAllWithTag("Animal");
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0]->name(), "x");
    EXPECT_EQ(found[1]->name(), "z");
    EXPECT_EQ(engine.findObjectsOfType<CallProbe>().size(), 2u);
    EXPECT_FALSE(engine.find("y"));
}

TEST_F(Lifecycle, LazyInstanceFindsOrCreatesOnce) {
    CallProbe* made = lazyInstance<CallProbe>(engine, "CallProbe");
    ASSERT_TRUE(made);
    EXPECT_EQ(made->gameObject().name(), "CallProbe");
    EXPECT_EQ(lazyInstance<CallProbe>(engine, "CallProbe"), made);
    engine.destroy(made->gameObject());
    engine.tick(kFrame);
    // The search goes by type: this probe is taken although its object is not called "CallProbe".
    CallProbe& other = probe("other");
    EXPECT_EQ(lazyInstance<CallProbe>(engine, "CallProbe"), &other) << "a removed instance is found anew";
    Engine another;
    CallProbe* elsewhere = lazyInstance<CallProbe>(another, "CallProbe");
    ASSERT_TRUE(elsewhere);
    EXPECT_EQ(&elsewhere->engine(), &another) << "the cache is the engine's own";
    engine.destroy(other.gameObject());
    engine.tick(kFrame);
    // The last argument turns creation off, so an engine without a probe gives null.
    EXPECT_EQ(lazyInstance<CallProbe>(engine, "CallProbe", false), nullptr);
}
