/*
 * Drives coroutines through engine ticks, then checks the event lists that objects subscribe to.
 * The routine tests start a coroutine on a host component, tick a chosen number of frames and read
 * the steps it logged, so timing shows up as the number of entries. The event tests change a list
 * while it is being raised, or let a subscriber, list or engine end early, and check who is still
 * called.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/core/CallProbe.h"
#include "platform/core/ClassEvent.h"

using namespace bl;
using namespace bl::test;

namespace {

constexpr float kFrame = 1.0f / 40;

struct Routines : testing::Test {
    Engine engine;
    // Initialised from engine, so it must stay declared after it.
    CallProbe& host = engine.createObject("host").addComponent<CallProbe>();
    std::vector<std::string> steps;

    Routine waitThen(float seconds, bool real) {
        steps.push_back("begin");
        if (real) co_await WaitRealSeconds{seconds};
        else co_await WaitSeconds{seconds};
        steps.push_back("end");
    }
    // Logs before each wait, so n entries need the start and n - 1 ticks, and one more tick lets
    // the loop finish.
    Routine frames(int n) {
        for (int i = 0; i < n; ++i) {
            steps.push_back("frame");
            co_await NextFrame{};
        }
    }
    void run(int frames) {
        for (int i = 0; i < frames; ++i) engine.tick(kFrame);
    }
};

}  // namespace

TEST_F(Routines, RunToTheirFirstWaitAtOnce) {
    host.startRoutine(waitThen(1, false));
    EXPECT_EQ(steps, (std::vector<std::string>{"begin"}));
}

TEST_F(Routines, ScaledWaitsEndOnScaledTimeAndNeverWhilePaused) {
    host.startRoutine(waitThen(0.1f, false));
    // Three frames of 0.025 s make 0.075 s, short of the 0.1 s wait; the fourth reaches it.
    run(3);
    EXPECT_EQ(steps.size(), 1u);
    run(1);
    EXPECT_EQ(steps.back(), "end") << "0.1 s is four frames at 40 per second";

    steps.clear();
    engine.setTimeScale(0);
    // Even a wait far shorter than one frame must not end, since a time scale of 0 adds no scaled
    // time.
    host.startRoutine(waitThen(0.001f, false));
    run(100);
    EXPECT_EQ(steps.size(), 1u);
}

TEST_F(Routines, RealWaitsRunThroughPauses) {
    engine.setTimeScale(0);
    host.startRoutine(waitThen(3, true));
    // 119 frames of 0.025 s are 2.975 s of real time; frame 120 completes the 3 s.
    run(119);
    EXPECT_EQ(steps.size(), 1u);
    run(1);
    EXPECT_EQ(steps.back(), "end");
}

TEST_F(Routines, FrameWaitsResumeOncePerFrame) {
    host.startRoutine(frames(3));
    EXPECT_EQ(steps.size(), 1u);
    run(1);
    EXPECT_EQ(steps.size(), 2u);
    // The start and two ticks log the three frames. The third tick resumes past the last wait and
    // ends the routine, so the remaining ticks add nothing.
    run(5);
    EXPECT_EQ(steps.size(), 3u);
    EXPECT_EQ(engine.runningRoutines(), 0u);
}

TEST_F(Routines, StopByHandleOrWithTheirObject) {
    RoutineHandle h = host.startRoutine(frames(100));
    run(2);
    host.stopRoutine(h);
    run(2);
    // One entry from the start and two from the ticks before the stop; the two ticks after it add
    // none.
    EXPECT_EQ(steps.size(), 3u);

    steps.clear();
    host.startRoutine(frames(100));
    // Switching off and on again with no tick between must still end the routine, not merely
    // suspend it.
    host.gameObject().setActive(false);
    host.gameObject().setActive(true);
    run(3);
    EXPECT_EQ(steps.size(), 1u) << "deactivating the object stops its routines";

    steps.clear();
    host.startRoutine(frames(100));
    engine.destroy(host.gameObject());
    run(3);
    EXPECT_EQ(steps.size(), 1u);
    EXPECT_EQ(engine.runningRoutines(), 0u);
}

TEST_F(Routines, DoNotStartOnAnInactiveObject) {
    host.gameObject().setActive(false);
    // The refused start gives a handle that tests false, and the coroutine's body must not run
    // even to its first wait.
    EXPECT_FALSE(host.startRoutine(frames(2)));
    EXPECT_TRUE(steps.empty());
}

namespace {

struct Listener {
    std::vector<std::string>* out;
    std::string name;
    EventSubscribers<int, int>* event = nullptr;
    bool removeOnCall = false;
    bool handle(int a, int b) {
        out->push_back(name + std::to_string(a + b));
        // Leaves the list while that list is calling this very handler, so raise has to cope with
        // entries vanishing under it.
        if (removeOnCall) event->unsubscribe(this, &Listener::handle);
        return true;
    }
};

}  // namespace

TEST(ClassEventTest, RaiseCallsTheSubscribersPresentWhenItBegan) {
    EventSubscribers<int, int> ev;
    std::vector<std::string> out;
    Listener a{&out, "a", &ev, true}, b{&out, "b", &ev};
    Listener late{&out, "late", &ev};
    ev.subscribe(&a, &Listener::handle);
    ev.subscribe(&b, &Listener::handle);
    struct Adder {
        EventSubscribers<int, int>* ev;
        Listener* late;
        bool handle(int, int) {
            ev->subscribe(late, &Listener::handle);
            return false;
        }
    } adder{&ev, &late};
    // Subscribed last, so a and b have run by the time it adds late. Its handler returns false and
    // logs nothing.
    ev.subscribe(&adder, &Adder::handle);
    ev.raise(1, 2);
    EXPECT_EQ(out, (std::vector<std::string>{"a3", "b3"})) << "late joiner not called in this raise";
    out.clear();
    ev.raise(0, 1);
    EXPECT_EQ(out, (std::vector<std::string>{"b1", "late1"})) << "a left during the first raise";
}

TEST(ClassEventTest, UnsubscribeRemovesOneMatchingEntry) {
    EventSubscribers<int, int> ev;
    std::vector<std::string> out;
    Listener a{&out, "a"}, b{&out, "b"};
    ev.subscribe(&a, &Listener::handle);
    ev.subscribe(&a, &Listener::handle);
    ev.subscribe(&b, &Listener::handle);
    // a was added twice and loses one entry, so it is heard once. The second removal of b finds
    // nothing and must do no harm to the rest.
    ev.unsubscribe(&a, &Listener::handle);
    ev.unsubscribe(&b, &Listener::handle);
    ev.unsubscribe(&b, &Listener::handle);
    ev.raise(0, 0);
    EXPECT_EQ(out, (std::vector<std::string>{"a0"}));
}

namespace {

struct Counter : Component {
    int calls = 0;
    bool count(int, int) {
        ++calls;
        return true;
    }
};

}  // namespace

TEST(ClassEventTest, ARemovedComponentThatStayedSubscribedIsDroppedNotCalled) {
    EventSubscribers<int, int> ev;
    Engine engine;
    Counter& gone = engine.createObject("gone").addComponent<Counter>();
    Counter& kept = engine.createObject("kept").addComponent<Counter>();
    ev.subscribe(&gone, &Counter::count);
    ev.subscribe(&kept, &Counter::count);
    engine.destroy(gone.gameObject());
    // Lets the removal finish, so the subscription now outlives its component.
    engine.tick(1.0 / 40);
    ev.raise(1, 1);
    EXPECT_EQ(kept.calls, 1);
    // The raise itself prunes the dead entry, leaving just the one for kept.
    EXPECT_EQ(ev.size(), 1u);
}

TEST(CallbackListTest, ACallableKeyedByARemovedComponentIsDroppedNotCalled) {
    CallbackList<> list;
    Engine engine;
    Counter& owner = engine.createObject("owner").addComponent<Counter>();
    int calls = 0;
    // The lambda knows nothing of owner; the key passed to bind is what ties the entry to the
    // component's life.
    list.add(CallbackList<>::bind(&owner, 1, [&] { ++calls; }));
    list.raise();
    engine.destroy(owner.gameObject());
    engine.tick(1.0 / 40);
    list.raise();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(list.empty());
}

TEST(CallbackListTest, ARaiseEndsWhenAHandlerDestroysTheList) {
    auto list = std::make_unique<CallbackList<int>>();
    std::vector<int> heard;
    list->add(CallbackList<int>::bind(&heard, 1, [&](int v) {
        heard.push_back(v);
        // Destroys the list from inside its own raise. The value is logged first, and raise must
        // not touch the list once this handler returns.
        list.reset();
    }));
    list->add(CallbackList<int>::bind(&heard, 2, [&](int v) { heard.push_back(-v); }));
    list->raise(7);
    EXPECT_EQ(heard, std::vector<int>{7}) << "the second handler belongs to a list that is gone";
}

namespace {
// One constant serves every engine: calling it with an engine gives that engine's own subscriber
// list.
const ClassEvent<int, int> kSomethingHappened;
}  // namespace

TEST(ClassEventTest, EachEngineHasItsOwnSubscribersThatEndWithIt) {
    std::vector<std::string> out;
    // Both engines end with this block, and a's subscription in the first is never removed by
    // hand.
    Listener a{&out, "a"};
    {
        Engine first;
        kSomethingHappened(first).subscribe(&a, &Listener::handle);
        Engine second;
        EXPECT_EQ(kSomethingHappened(second).size(), 0u) << "another engine hears nothing of the first";
        kSomethingHappened(first).raise(1, 1);
    }
    Engine next;
    EXPECT_EQ(kSomethingHappened(next).size(), 0u) << "a new run starts with no subscribers";
    // With nobody subscribed, raise reports false, and out keeps just the a2 from the first
    // engine.
    EXPECT_FALSE(kSomethingHappened(next).raise(2, 2));
    EXPECT_EQ(out, (std::vector<std::string>{"a2"}));
}
