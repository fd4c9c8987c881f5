/*
 * Tests of the frame dispatcher, its registration helpers and the Timer built on it. Probes with
 * chosen hash codes append their names to one shared list when called, so a tick's dispatch order
 * can be compared as text. Objects sit in buckets by hash code; a pass walks the buckets in the
 * order of their first use and each bucket by index, which decides what happens when a call adds
 * or removes objects. Timers take their steps from the same dispatcher, so their tests move time
 * by ticking and check that finished or destroyed timers have left it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/content/ContentFixture.h"
#include "platform/core/Engine.h"
#include "services/TimeManager.h"
#include "services/Timer.h"
#include "services/UpdatableExtensions.h"

using namespace bl;
using namespace bl::TimeManagement;

namespace {

// A registered object that writes its name into a shared list on every call; its hash code is
// chosen, so that buckets can be shared.
struct Probe : IUpdatable, ILateUpdatable, IFixedUpdatable {
    std::string name;
    int hash;
    std::vector<std::string>* calls;
    std::function<void()> during;  // runs inside OnUpdate

    Probe(std::string n, int h, std::vector<std::string>* c) : name(std::move(n)), hash(h), calls(c) {}
    void OnUpdate() override {
        // The name is recorded before during runs, so a probe that throws or unregisters itself
        // still shows up in the list.
        calls->push_back(name);
        if (during) during();
    }
    void OnLateUpdate() override { calls->push_back(name + ".late"); }
    void OnFixedUpdate() override { calls->push_back(name + ".fixed"); }
    int GetHashCode() const override { return hash; }
};

struct TimeManagerTest : ::testing::Test {
    Engine engine;
    std::vector<std::string> calls;
    std::map<std::string, std::unique_ptr<Probe>> probes;

    Probe& probe(const std::string& name, int hash) {
        // Asking for an existing name destroys the old probe, so that one must not be registered
        // any more. New names can be added even during a pass: the map holds pointers, and the
        // other probes stay where they are.
        auto& p = probes[name];
        p = std::make_unique<Probe>(name, hash, &calls);
        return *p;
    }
    // One frame, with the engine current as in the game.
    std::vector<std::string> frame() {
        calls.clear();
        engine.tick(1.0 / 40);
        return calls;
    }
    TimeManager& manager() { return *TimeManager::Instance(); }

    void SetUp() override { engine.tick(0); }  // makes this engine the current one
};

using Calls = std::vector<std::string>;

TEST_F(TimeManagerTest, TheFirstRegistrationMakesOneDispatcherThatSurvivesSceneChanges) {
    EXPECT_EQ(engine.find("TimeManager"), nullptr);
    Probe& a = probe("a", 1);
    TimeManager::AddUpdatable(&a);
    ASSERT_NE(engine.find("TimeManager"), nullptr);
    EXPECT_EQ(frame(), Calls{"a"});
    engine.createObject("second").addComponent<TimeManager>();
    engine.tick(1.0 / 40);
    EXPECT_EQ(engine.findObjectsOfType<TimeManager>().size(), 1u) << "a second dispatcher removes its object";
    bl::test::TempDir assets;
    assets.write("scenes/other.json", R"({"objects": [{"name": "x"}]})");
    ComponentRegistry registry;
    engine.setContent(std::make_unique<JsonContent>(assets.path(), registry));
    engine.loadSceneNow("other");
    EXPECT_EQ(frame(), Calls{"a"}) << "registrations live as long as the dispatcher";
}

TEST_F(TimeManagerTest, OrderIsFirstRegisteredKeyThenRegistrationWithinABucket) {
    Probe &a = probe("a", 5), &b = probe("b", 9), &c = probe("c", 5), &d = probe("d", 1);
    // Buckets appear in the order 5, 9, 1, not sorted: {a, c}, {b}, {d}, which gives a, c, b, d.
    for (Probe* p : {&a, &b, &c, &d}) TimeManager::AddUpdatable(p);
    TimeManager::AddUpdatable(&a);  // twice: still one call
    EXPECT_EQ(frame(), (Calls{"a", "c", "b", "d"}));
    TimeManager::RemoveUpdatable(&a);
    TimeManager::RemoveUpdatable(&b);
    TimeManager::RemoveUpdatable(&b);  // not registered any more: nothing
    EXPECT_EQ(frame(), (Calls{"c", "d"}));
    // The bucket of key 9 is empty once b has left but keeps its place, which is why b comes back
    // between c and d and not at the end.
    EXPECT_EQ(manager().updatableKeys(), 3u) << "keys only grow";
    TimeManager::AddUpdatable(&b);
    EXPECT_EQ(frame(), (Calls{"c", "b", "d"})) << "an old key keeps its place";
}

// Changes made from inside a pass, while "a" is being called. Buckets in key order: "z" (0),
// then "a" and "b" (1), then "c" (2).
TEST_F(TimeManagerTest, ChangesDuringAPassFollowTheWalkByIndex) {
    struct Case {
        const char* what;
        std::function<void(TimeManagerTest&)> change;
        Calls firstPass, secondPass;
    };
    // When a, at index 0 of its bucket, removes itself, b slides to index 0 while the walk goes on
    // to index 1, so b misses this pass. An object added to that bucket lands at index 2 and is
    // still reached, while one added to z's bucket waits for the next pass.
    const Case cases[] = {
        {"a new key is reached in the same pass",
         [](TimeManagerTest& t) { TimeManager::AddUpdatable(&t.probe("n", 77)); },
         {"z", "a", "b", "c", "n"}, {"z", "a", "b", "c", "n"}},
        {"a bucket the pass has not finished grows in the same pass",
         [](TimeManagerTest& t) { TimeManager::AddUpdatable(&t.probe("n", 1)); },
         {"z", "a", "b", "n", "c"}, {"z", "a", "b", "n", "c"}},
        {"a bucket the pass has left grows for the next pass",
         [](TimeManagerTest& t) { TimeManager::AddUpdatable(&t.probe("n", 0)); },
         {"z", "a", "b", "c"}, {"z", "n", "a", "b", "c"}},
        {"removing itself skips the object that moves up",
         [](TimeManagerTest& t) { TimeManager::RemoveUpdatable(t.probes["a"].get()); },
         {"z", "a", "c"}, {"z", "b", "c"}},
        {"removing a later object of the same bucket drops its call",
         [](TimeManagerTest& t) { TimeManager::RemoveUpdatable(t.probes["b"].get()); },
         {"z", "a", "c"}, {"z", "a", "c"}},
        {"removing an earlier object of the same bucket skips the next one",
         [](TimeManagerTest& t) { TimeManager::RemoveUpdatable(t.probes["z"].get()); },
         {"z", "a", "b", "c"}, {"a", "b", "c"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Dies at the end of the round, before the next round clears the probes, so its dispatcher
        // does not outlive the objects it points to.
        Engine fresh;
        probes.clear();
        Probe& z = probe("z", 0);
        Probe& a = probe("a", 1);
        Probe& b = probe("b", 1);
        Probe& cc = probe("c", 2);
        for (Probe* p : {&z, &a, &b, &cc}) TimeManager::AddUpdatable(p);
        // Limits the change to the first pass. Without it the second pass would ask for n again
        // and so destroy a probe that is still registered.
        bool done = false;
        a.during = [&] {
            if (done) return;
            done = true;
            c.change(*this);
        };
        calls.clear();
        fresh.tick(1.0 / 40);
        EXPECT_EQ(calls, c.firstPass);
        calls.clear();
        fresh.tick(1.0 / 40);
        EXPECT_EQ(calls, c.secondPass);
    }
}

TEST_F(TimeManagerTest, AThrowingObjectIsLoggedDroppedAndEndsThePassButNotTheCallbackChain) {
    Probe &a = probe("a", 1), &b = probe("b", 1), &c = probe("c", 2);
    for (Probe* p : {&a, &b, &c}) TimeManager::AddUpdatable(p);
    // Thrown after a's name was recorded. The pass ends there, so b and c wait until the next
    // frame, while the update callbacks still run in this one.
    a.during = [] { throw std::runtime_error("beak stuck"); };
    int chain = 0;
    TimeManager::AddUpdateCallback(TimeManager::Callback::bind(this, 1, [&] { ++chain; }), false);
    EXPECT_EQ(frame(), Calls{"a"});
    EXPECT_EQ(chain, 1);
    ASSERT_FALSE(engine.log().lines().empty());
    EXPECT_EQ(engine.log().lines().back().level, LogLevel::Error);
    EXPECT_EQ(engine.log().lines().back().text, "Exception: beak stuck");
    EXPECT_EQ(frame(), (Calls{"b", "c"}));
}

TEST_F(TimeManagerTest, LatePhysicsStepAndCallbackChainsRunInTheirPasses) {
    Probe& a = probe("a", 1);
    TimeManager::AddLateUpdatable(&a);
    TimeManager::AddFixedUpdatable(&a);
    int late = 0;
    TimeManager::LateUpdateCallback().add(TimeManager::Callback::bind(this, 2, [&] { ++late; }));
    calls.clear();
    // One tick of 0.02 s brings one physics step, and it comes after the late pass. The probe is
    // not registered for plain updates, so its bare name is missing.
    engine.tick(0.02);
    EXPECT_EQ(calls, (Calls{"a.late", "a.fixed"}));
    EXPECT_EQ(late, 1);
    engine.setTimeScale(0);
    calls.clear();
    engine.tick(0.02);
    EXPECT_EQ(calls, Calls{"a.late"}) << "no physics steps while the game is paused";
    EXPECT_EQ(manager().fixedUpdatableKeys(), 1u);
}

struct Counter {
    int n = 0;
    void bump() { ++n; }
};

TEST_F(TimeManagerTest, AnUpdateCallbackIsAddedTwiceOnlyWhenDoublingIsAllowed) {
    Counter counter;
    auto cb = TimeManager::Callback::bind(&counter, &Counter::bump);
    TimeManager::AddUpdateCallback(cb, false);
    TimeManager::AddUpdateCallback(cb, false);
    frame();
    EXPECT_EQ(counter.n, 1);
    // With doubling allowed the callback is in the chain twice, so this frame adds 2 to the 1 from
    // before. A removal takes out one entry, hence two removals to empty the chain.
    TimeManager::AddUpdateCallback(cb, true);
    frame();
    EXPECT_EQ(counter.n, 3);
    TimeManager::RemoveUpdateCallback(cb);
    TimeManager::RemoveUpdateCallback(cb);
    TimeManager::RemoveUpdateCallback(cb);  // nothing left: no effect
    frame();
    EXPECT_EQ(counter.n, 3);
}

TEST_F(TimeManagerTest, OwnTimeScaleStartsAtZeroAndScalesTimeAndDelta) {
    frame();
    EXPECT_EQ(TimeManager::Time(), 0);
    EXPECT_EQ(TimeManager::DeltaTime(), 0);
    // Until a scale is set, the factor 0 hides the passage of time. At 2 the delta is twice the
    // fixed step and not twice the frame's 0.025 s, because the tick ended with a physics pass.
    TimeManager::SetTimeScale(2);
    frame();
    EXPECT_FLOAT_EQ(TimeManager::DeltaTime(), 2 * Time::kFixedStep) << "the last pass was a physics step";
    EXPECT_FLOAT_EQ(TimeManager::Time(), 2 * static_cast<float>(engine.time().time));
    engine.setTimeScale(0);
    frame();
    EXPECT_EQ(TimeManager::DeltaTime(), 0) << "the engine's pause reaches the dispatcher's delta";
}

TEST_F(TimeManagerTest, UpdatableExtensionsRegisterAndCall) {
    Probe& a = probe("a", 3);
    UpdatableExtensions::EnableUpdates(&a);
    UpdatableExtensions::EnableLateUpdates(&a);
    EXPECT_EQ(frame(), (Calls{"a", "a.late"}));
    UpdatableExtensions::DisableUpdates(&a);
    UpdatableExtensions::DisableLateUpdates(&a);
    EXPECT_EQ(frame(), Calls{});
    // Calls the object directly, without the dispatcher; the frame before had left the list empty.
    UpdatableExtensions::OnUpdate(&a);
    EXPECT_EQ(calls, Calls{"a"});
}

// --- the package Timer ---------------------------------------------------------------------------

struct TimerTest : TimeManagerTest {
    std::vector<std::string> events;
    // One list for all three events, so that their order relative to each other can be checked.
    void watch(Timer& t) {
        t.Started.add(Timer::Event::bind(this, 1, [this](Timer&) { events.push_back("Started"); }));
        t.Done.add(Timer::Event::bind(this, 2, [this](Timer&) { events.push_back("Done"); }));
        t.Stopped.add(Timer::Event::bind(this, 3, [this](Timer&) { events.push_back("Stopped"); }));
    }
    void seconds(double s) {
        for (int i = 0; i < static_cast<int>(s * 40 + 0.5); ++i) engine.tick(1.0 / 40);
    }
};

TEST_F(TimerTest, ATimerRunsOutRaisesDoneAndLeavesTheDispatcher) {
    // Arguments as the tests use them: length in seconds, real time instead of game time, start at
    // once.
    Timer t(1, false, false);
    watch(t);
    EXPECT_EQ(t.Status(), TimerStatus::None);
    t.Start();
    EXPECT_EQ(t.Status(), TimerStatus::InProgress);
    EXPECT_EQ(t.Progress(), 0) << "values change only in the frame step";
    seconds(0.5);
    EXPECT_NEAR(t.Progress(), 0.5, 0.03);
    EXPECT_NEAR(t.TimeLeft(), 0.5, 0.03);
    // Altogether 1.1 s, past the length of 1. Running out raises Done but not Stopped, although
    // the status becomes Stopped, so code that waits for either ending needs both events.
    seconds(0.6);
    EXPECT_EQ(t.Status(), TimerStatus::Stopped);
    EXPECT_EQ(t.Progress(), 1);
    EXPECT_EQ(t.TimeLeft(), 0);
    EXPECT_EQ(events, (std::vector<std::string>{"Started", "Done"}));
    seconds(0.5);
    EXPECT_EQ(events.size(), 2u) << "its frame step has stopped";
}

TEST_F(TimerTest, ScaledTimersStandStillInAPauseAndRealtimeOnesDoNot) {
    Timer scaled(1, false, true), real(1, true, true);
    engine.setTimeScale(0);
    // 2 s of real time are twice what the real-time timer needs and no time at all for the scaled
    // one.
    seconds(2);
    EXPECT_EQ(scaled.Status(), TimerStatus::InProgress);
    EXPECT_EQ(real.Status(), TimerStatus::Stopped);
}

TEST_F(TimerTest, StopRaisesStoppedEvenUnstartedAndStartRestarts) {
    Timer t(2, false, false);
    watch(t);
    t.Stop();
    EXPECT_EQ(t.Status(), TimerStatus::Stopped);
    t.Start();
    seconds(1);
    // Restarting at 1 s moves the end from 2 s to 3 s: at 2.5 s the timer still runs, at 3.1 s it
    // is over. Done comes once, for the second run.
    t.Start();  // restart: registered once, Started again
    seconds(1.5);
    EXPECT_EQ(t.Status(), TimerStatus::InProgress);
    seconds(0.6);
    EXPECT_EQ(t.Status(), TimerStatus::Stopped);
    EXPECT_EQ(events, (std::vector<std::string>{"Stopped", "Started", "Started", "Done"}));
}

TEST_F(TimerTest, SettersMoveTheEndAndRecalculate) {
    Timer t(4, false, false);
    // The start reads -1 before the first Start, and the end is start plus duration: -1 + 4 = 3,
    // then -1 + 6 = 5.
    EXPECT_EQ(t.StartTime(), -1);
    EXPECT_EQ(t.EndTime(), 3);
    t.SetDuration(6);
    EXPECT_EQ(t.EndTime(), 5);
    EXPECT_EQ(t.Progress(), 0) << "never started: nothing is recalculated";
    EXPECT_THROW(t.SetDuration(-1), std::invalid_argument);
    EXPECT_EQ(t.Duration(), 6);

    seconds(1);
    t.Start();  // at 1 s: ends at 7
    // Moving the start keeps the end at 7, so the duration grows from 6 to 7. Moving the end to 2
    // then keeps the start at 0, which gives a duration of 2 with 1 s left.
    t.SetStartTime(0);
    EXPECT_EQ(t.Duration(), 7);
    EXPECT_NEAR(t.Progress(), 1 / 7.0, 0.01) << "a setter recalculates at once";
    t.SetEndTime(2);
    EXPECT_EQ(t.Duration(), 2);
    EXPECT_NEAR(t.TimeLeft(), 1, 0.01);
    t.SetEndTime(0.5);  // already past: the setter completes it
    EXPECT_EQ(t.Status(), TimerStatus::Stopped);
}

TEST_F(TimerTest, AZeroLengthTimerEndsAtItsFirstStep) {
    // Elapsed time over a duration of 0 has no usable quotient, so this pins the expected progress
    // to 1.
    Timer t(0, false, true);
    watch(t);
    frame();
    EXPECT_EQ(t.Status(), TimerStatus::Stopped);
    EXPECT_EQ(t.Progress(), 1);
}

TEST_F(TimerTest, ATimerDestroyedWhileRunningLeavesTheDispatcher) {
    auto t = std::make_unique<Timer>(5, false, true);
    ASSERT_EQ(manager().updatableCount(), 1u);
    // Registration goes by pointer, so the destructor has to unregister the timer; the frame below
    // would otherwise call a dead object.
    t.reset();
    EXPECT_EQ(manager().updatableCount(), 0u);
    frame();
}

TEST_F(TimerTest, DoneIsHeardWithTheTimerAlreadyStoppedAndOutOfTheDispatcher) {
    Timer t(1, false, true);
    TimerStatus heard = TimerStatus::None;
    // 99 is no possible outcome here, so the check also fails if the handler never runs.
    size_t registered = 99;
    // Status and registration are settled before Done is raised. That order lets a handler destroy
    // or restart the timer, as the next two tests do.
    t.Done.add(Timer::Event::bind(this, 1, [&](Timer& done) {
        heard = done.Status();
        registered = manager().updatableCount();
    }));
    seconds(1.1);
    EXPECT_EQ(heard, TimerStatus::Stopped);
    EXPECT_EQ(registered, 0u);
}

TEST_F(TimerTest, ADoneHandlerMayDestroyTheTimerAndNoLaterHandlerHearsOfIt) {
    auto t = std::make_unique<Timer>(1, false, true);
    int later = 0;
    // Destroys the timer while its own Done callbacks are being called, so the walk through them
    // has to notice this and stop.
    t->Done.add(Timer::Event::bind(this, 1, [&](Timer&) { t.reset(); }));
    t->Done.add(Timer::Event::bind(this, 2, [&](Timer&) { ++later; }));
    seconds(1.1);
    EXPECT_FALSE(t);
    EXPECT_EQ(later, 0) << "the second handler would get a dead timer";
    EXPECT_EQ(manager().updatableCount(), 0u);
    seconds(0.5);
}

TEST_F(TimerTest, ADoneHandlerThatRestartsTheTimerKeepsItRunning) {
    Timer t(1, false, true);
    int done = 0;
    t.Done.add(Timer::Event::bind(this, 1, [&](Timer& self) {
        // Restarts the first time only: the first run ends at about 1 s and the second at about 2
        // s. Unregistering the timer after Done instead of before would undo this restart.
        if (++done == 1) self.Start();
    }));
    seconds(1.1);
    EXPECT_EQ(t.Status(), TimerStatus::InProgress);
    EXPECT_EQ(manager().updatableCount(), 1u);
    seconds(1);
    EXPECT_EQ(done, 2);
    EXPECT_EQ(t.Status(), TimerStatus::Stopped);
}

// --- callbacks whose target goes -----------------------------------------------------------------

struct Ticker : Component {
    int* calls = nullptr;
    void tick() { ++*calls; }
};

TEST_F(TimeManagerTest, AChainsCallbackOnARemovedComponentIsNeverCalledAgain) {
    struct Case {
        const char* chain;
        std::function<void(TimeManager::Callback::Entry)> add;
    };
    const Case cases[] = {
        {"update", [](TimeManager::Callback::Entry e) { TimeManager::AddUpdateCallback(std::move(e), false); }},
        {"late", [](TimeManager::Callback::Entry e) { TimeManager::LateUpdateCallback().add(std::move(e)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chain);
        int calls = 0;
        GameObject& o = engine.createObject("Listener");
        Ticker& ticker = o.addComponent<Ticker>();
        ticker.calls = &calls;
        // Nothing here takes the callback out by hand: the chain itself has to notice that its
        // component is gone.
        c.add(TimeManager::Callback::bind(&ticker, &Ticker::tick));
        frame();
        EXPECT_EQ(calls, 1);
        engine.destroy(o);
        frame();
        frame();
        frame();
        // One call beyond the first is allowed, for the frame in which the removal takes effect;
        // after that the number must stand still.
        EXPECT_LE(calls, 2) << "called after its object was removed";
        int before = calls;
        frame();
        EXPECT_EQ(calls, before);
    }
}

}  // namespace
