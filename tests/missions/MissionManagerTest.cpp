/*
 * Checks how missions and tasks advance, save, pay, hand over and show themselves on the label.
 * Most tests build missions with the fixture, call `run`, then raise the same events the game
 * raises and look at the active task, the saved keys and the number of handlers left on each
 * event. The table of kinds runs two of the tests once per kind of task. Saved keys are read with
 * a default of -1, so a key that was never written can't pass for a stored 0.
 */
#include <climits>

#include <functional>

#include "missions/MissionFixture.h"
#include "missions/TaskEat.h"
#include "missions/TaskFindObject.h"
#include "missions/TaskFindObjectForTime.h"
#include "missions/TaskGoToTarget.h"
#include "missions/TaskKillDog.h"

using namespace bl;
using namespace bl::test;

namespace {

// These helpers each report one unit of progress and pass on the result of `raise`, which the
// tests expect to be false once no task listens to the event.
bool raiseEat(Engine& engine) { return PlayerController::EatMission(engine).raise(TaskType::Eat, 1); }
bool raiseDog(Engine& engine) { return BotController::KillDogMission(engine).raise(TaskType::Kill_Dog, 1); }
bool raiseTarget(Engine& engine) { return PlayerTriggerCollider::GoToTargetMission(engine).raise(TaskType::GoToTarget, 1); }
bool raiseFind(Engine& engine) { return PlayerTriggerCollider::findObjects(engine).raise(TaskType::FindObjects, 1); }
bool raiseBoss(Engine& engine) { return PlayerTriggerCollider::FindObjectForGetBoss(engine).raise(TaskType::FindObjectForTime, 1); }

struct Kind {
    const char* name;
    TaskType type;
    // Builds a task of this kind in the given mission. It takes the fixture as an argument because
    // the table exists before any test object does.
    std::function<Task&(MissionFixture&, Mission&)> make;
    bool (*raise)(Engine&);
};

// The using declarations make these protected members public, so the lambdas in the table below,
// which are not members, can call `task`.
class Missions : public MissionFixture {
public:
    using MissionFixture::held;
    using MissionFixture::task;
};

// Each row asks for a need of 3, so a single event leaves the task unfinished. The downcast to
// `Missions` holds because the tests that call `make` pass an `EachKind`, which derives from it.
const Kind kKinds[] = {
    {"eat", TaskType::Eat, [](MissionFixture& f, Mission& m) -> Task& { return static_cast<Missions&>(f).task<TaskEat>(m, TaskType::Eat, 3); }, raiseEat},
    {"dog", TaskType::Kill_Dog, [](MissionFixture& f, Mission& m) -> Task& { return static_cast<Missions&>(f).task<TaskKillDog>(m, TaskType::Kill_Dog, 3); }, raiseDog},
    {"target", TaskType::GoToTarget, [](MissionFixture& f, Mission& m) -> Task& { return static_cast<Missions&>(f).task<TaskGoToTarget>(m, TaskType::GoToTarget, 3); }, raiseTarget},
    {"find", TaskType::FindObjects, [](MissionFixture& f, Mission& m) -> Task& { return static_cast<Missions&>(f).task<TaskFindObject>(m, TaskType::FindObjects, 3); }, raiseFind},
    {"boss", TaskType::FindObjectForTime, [](MissionFixture& f, Mission& m) -> Task& { return static_cast<Missions&>(f).task<TaskFindObjectForTime>(m, TaskType::FindObjectForTime, 3); }, raiseBoss},
};

// The parameter is an index into `kKinds`.
class EachKind : public Missions, public testing::WithParamInterface<int> {};

TEST_P(EachKind, OnlyItsOwnEventCountsAndOthersDoNot) {
    const Kind& kind = kKinds[GetParam()];
    Mission& m = mission("M0");
    Task& t = kind.make(*this, m);
    run();
    ASSERT_EQ(active(), &t);
    // The task's own kind is skipped here and raised last, so the count of 1 afterwards can only
    // come from that one event.
    for (const Kind& other : kKinds) {
        if (other.type == kind.type) continue;
        other.raise(engine);
        EXPECT_EQ(t.progress, 0) << other.name;
    }
    kind.raise(engine);
    EXPECT_EQ(t.progress, 1);
    EXPECT_EQ(label->text, t.name + " 1/3");
}

TEST_P(EachKind, FinishingUnsubscribesAndPaysTheReward) {
    const Kind& kind = kKinds[GetParam()];
    Mission& m = mission("M0");
    Task& t = kind.make(*this, m);
    t.neededProgress = 1;
    t.reward = 250;
    // A second task without an event keeps the mission going after the first one is done, and adds
    // no handler that would blur the count of subscriptions below.
    task(m, TaskType::None);
    run();
    const int before = coins();
    EXPECT_TRUE(kind.raise(engine));
    EXPECT_EQ(coins(), before + 250);
    EXPECT_EQ(m.currentTask, 1);
    EXPECT_FALSE(kind.raise(engine)) << "the finished task no longer hears its event";
    EXPECT_EQ(coins(), before + 250);
    // The sizes are unsigned, so a sum of 0 means that each of the six events is without handlers.
    // `NextTargets` is included because the target task may listen to more than its main event.
    EXPECT_EQ(PlayerController::EatMission(engine).size() + BotController::KillDogMission(engine).size() +
                  PlayerTriggerCollider::GoToTargetMission(engine).size() + PlayerTriggerCollider::NextTargets(engine).size() +
                  PlayerTriggerCollider::findObjects(engine).size() + PlayerTriggerCollider::FindObjectForGetBoss(engine).size(),
              0u);
}

// The range ends before 5, giving indexes 0 to 4, one per row; a new row needs a larger end to be
// tested. The row's name becomes the test's suffix.
INSTANTIATE_TEST_SUITE_P(Missions, EachKind, testing::Range(0, 5),
                         [](const testing::TestParamInfo<int>& i) { return std::string(kKinds[i.param].name); });

// Two missions give a stored `Mission_Max` of 2. Only one handler on the eat event shows that the
// task of the inactive mission has not subscribed.
TEST_F(Missions, FirstRunMakesMissionZeroCurrentAloneAndActivatesItsFirstTask) {
    Mission& a = mission("Alpha");
    Mission& b = mission("Beta");
    TaskEat& eat = task<TaskEat>(a, TaskType::Eat, 2);
    eat.name = "Eat seeds";
    task<TaskEat>(b, TaskType::Eat);
    run();
    EXPECT_EQ(saved().getInt("Mission_Max", -1), 2);
    EXPECT_EQ(manager->currentMission.get(), &a);
    EXPECT_TRUE(a.gameObject().activeSelf());
    EXPECT_FALSE(b.gameObject().activeSelf());
    EXPECT_EQ(active(), &eat);
    EXPECT_EQ(label->text, "Eat seeds 0/2");
    EXPECT_EQ(PlayerController::EatMission(engine).size(), 1u);
}

// The second task needs 3 so that it stays active after one dog, and its count of 1 shows that
// nothing carried over from the eat task.
TEST_F(Missions, EachFinishedTaskSavesTheNewIndexAtOnceAndTheNextStartsFromZero) {
    Mission& m = mission("Chain");
    task<TaskEat>(m, TaskType::Eat);
    task<TaskKillDog>(m, TaskType::Kill_Dog, 3);
    run();
    raiseEat(engine);
    EXPECT_EQ(saved().getInt("Mission_Chain_progress", -1), 1);
    raiseDog(engine);
    EXPECT_EQ(m.activeTask()->progress, 1);
}

// The progress key holds the index of a task, not a count within it: a stored 1 skips the eat
// task, which then has no handler, and starts the dog task at 0.
TEST_F(Missions, SavedPositionIsRestored) {
    saved().setInt("Current_Mission", 1);
    saved().setInt("Mission_Second_progress", 1);
    mission("First");
    Mission& second = mission("Second");
    task<TaskEat>(second, TaskType::Eat);
    TaskKillDog& dogs = task<TaskKillDog>(second, TaskType::Kill_Dog, 2);
    run();
    EXPECT_EQ(manager->currentMission.get(), &second);
    EXPECT_EQ(manager->currentMission_Id, 1);
    EXPECT_EQ(active(), &dogs);
    EXPECT_EQ(dogs.progress, 0);
    EXPECT_EQ(PlayerController::EatMission(engine).size(), 0u);
    EXPECT_EQ(BotController::KillDogMission(engine).size(), 1u);
}

// With one mission and one task, 7 and 9 lie beyond any valid position, so both fall back to index
// 0. A progress equal to the number of tasks is different: it marks a finished mission, as the
// next test shows.
TEST_F(Missions, SavedIndexesPastTheEndStartOver) {
    saved().setInt("Current_Mission", 7);
    saved().setInt("Mission_Only_progress", 9);
    Mission& only = mission("Only");
    TaskEat& eat = task<TaskEat>(only, TaskType::Eat);
    run();
    EXPECT_EQ(manager->currentMission.get(), &only);
    EXPECT_EQ(active(), &eat);
}

// Two tasks and a stored 2 mean that both are done. The index stays at 2, one past the last task,
// and nothing subscribes.
TEST_F(Missions, AFinishedMissionWithoutLaunchNextStillHasNoActiveTaskAfterAReload) {
    saved().setInt("Mission_Done_progress", 2);
    Mission& done = mission("Done");
    task<TaskEat>(done, TaskType::Eat);
    task<TaskEat>(done, TaskType::Eat);
    run();
    EXPECT_EQ(done.currentTask, 2);
    EXPECT_EQ(active(), nullptr);
    EXPECT_EQ(PlayerController::EatMission(engine).size(), 0u);
}

// Finishing A stores 0 under its own key and 1 as the current mission. Finishing B would lead to
// index 2, which wraps to 0 and makes A current again, though A has already been started and gets
// no active task.
TEST_F(Missions, LastTaskWithLaunchNextResetsItsKeyAndHandsOverWrappingRound) {
    Mission& a = mission("A", true);
    Mission& b = mission("B", true);
    task<TaskEat>(a, TaskType::Eat);
    TaskKillDog& dog = task<TaskKillDog>(b, TaskType::Kill_Dog);
    run();
    raiseEat(engine);
    EXPECT_EQ(saved().getInt("Mission_A_progress", -1), 0);
    EXPECT_EQ(saved().getInt("Current_Mission", -1), 1);
    EXPECT_EQ(manager->currentMission.get(), &b);
    EXPECT_FALSE(a.gameObject().activeSelf());
    EXPECT_TRUE(b.gameObject().activeSelf());
    frames(1);  // B starts before its first frame
    resume();
    EXPECT_EQ(active(), &dog);
    raiseDog(engine);
    EXPECT_EQ(saved().getInt("Current_Mission", -1), 0);
    EXPECT_EQ(manager->currentMission.get(), &a);
    frames(1);
    EXPECT_EQ(active(), nullptr) << "a mission is started once per scene load";
}

// The stored 1 equals the number of tasks, which is the finished state. Calling `Progress`
// directly must be refused as well, since that path doesn't depend on a subscription.
TEST_F(Missions, LastTaskWithoutLaunchNextStaysCurrentWithNoActiveTask) {
    Mission& m = mission("Solo");
    task<TaskEat>(m, TaskType::Eat);
    run();
    raiseEat(engine);
    EXPECT_EQ(saved().getInt("Mission_Solo_progress", -1), 1);
    EXPECT_EQ(manager->currentMission.get(), &m);
    EXPECT_EQ(active(), nullptr);
    EXPECT_FALSE(raiseEat(engine));
    EXPECT_FALSE(m.Progress(TaskType::Eat, 1));
}

// Calls `Progress` directly on a plain task, so the rules are tested apart from the events. In the
// third row the count is already 2 of 2, so even a dog event finishes an eat task; in the last,
// one eat makes 1 of 2 and pays nothing.
TEST_F(Missions, ProgressCountsAndNeedsFollowTheRules) {
    struct Case {
        const char* what;
        int need, progress;
        TaskType event;
        bool finishes;
    };
    const Case cases[] = {
        {"a need of 0 is a need of 1", 0, 0, TaskType::Eat, true},
        {"a need of -3 is a need of 1", -3, 0, TaskType::Eat, true},
        {"a met need finishes on an event of any kind", 2, 2, TaskType::Kill_Dog, true},
        {"another kind does not count", 1, 0, TaskType::Kill_Dog, false},
        {"one of two", 2, 0, TaskType::Eat, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh engine per row starts the coins and the task index at 0, so a finished row shows
        // exactly 5 coins and index 1.
        Engine local;
        GameObject& g = local.createHeldObject("GameManager");
        GameManager& localGm = g.addComponent<GameManager>();
        GameObject& root = local.createHeldObject("Missions");
        root.addComponent<MissionManager>();
        GameObject& mo = local.createHeldObject("M", &root);
        Mission& m = mo.addComponent<Mission>();
        Task& t = local.createHeldObject("t", &mo).addComponent<Task>();
        t.type = TaskType::Eat;
        t.neededProgress = c.need;
        t.progress = c.progress;
        t.reward = 5;
        local.release(std::vector<GameObject*>{&g, &root});
        local.tick(kFrame);
        EXPECT_EQ(m.Progress(c.event, 1), c.finishes);
        EXPECT_EQ(m.currentTask, c.finishes ? 1 : 0);
        EXPECT_EQ(localGm.playerInfo.xpCurrency, c.finishes ? 5 : 0);
    }
}

// The second task subscribes to the same event while that event is still being handled. It must
// not receive the raise that finished the first task, hence a count of 0 and one handler.
TEST_F(Missions, OneEatActionFinishesOnlyTheFirstOfTwoEatTasks) {
    Mission& m = mission("Twice");
    task<TaskEat>(m, TaskType::Eat);
    TaskEat& second = task<TaskEat>(m, TaskType::Eat);
    run();
    raiseEat(engine);
    EXPECT_EQ(active(), &second);
    EXPECT_EQ(second.progress, 0);
    EXPECT_EQ(PlayerController::EatMission(engine).size(), 1u);
    raiseEat(engine);
    EXPECT_EQ(m.currentTask, 2);
}

// No frame runs between the two raises, so the dog task has to be listening as soon as the eat
// task ends. The third task keeps the mission from finishing.
TEST_F(Missions, TwoEventsInOneFrameAdvanceTwoTasksInOrder) {
    Mission& m = mission("Fast");
    task<TaskEat>(m, TaskType::Eat);
    task<TaskKillDog>(m, TaskType::Kill_Dog);
    task(m, TaskType::None);
    run();
    raiseEat(engine);
    raiseDog(engine);
    EXPECT_EQ(m.currentTask, 2);
    EXPECT_EQ(saved().getInt("Mission_Fast_progress", -1), 2);
}

// With two missions, index 2 is past the end and selects mission 0. The single count on B shows
// that leaving A removed its handler, and the label must return to A's task.
TEST_F(Missions, SetMissionPastTheEndSelectsMissionZeroAndDropsTheOldSubscription) {
    Mission& a = mission("A");
    Mission& b = mission("B");
    TaskEat& eatA = task<TaskEat>(a, TaskType::Eat, 5);
    task<TaskEat>(b, TaskType::Eat, 5);
    run();
    manager->SetMission(1);
    frames(1);
    resume();
    EXPECT_EQ(manager->currentMission.get(), &b);
    EXPECT_EQ(saved().getInt("Current_Mission", -1), 1);
    raiseEat(engine);
    EXPECT_EQ(b.activeTask()->progress, 1) << "counted once, not once per mission that subscribed";
    manager->SetMission(2);
    EXPECT_EQ(manager->currentMission.get(), &a);
    EXPECT_EQ(manager->currentMission_Id, 0);
    EXPECT_EQ(saved().getInt("Current_Mission", -1), 0);
    EXPECT_EQ(label->text, eatA.name + " 0/5");
}

// A has 1 of 5 when it is left and keeps it. Selecting it twice in a row must not subscribe twice,
// so one more event gives 2, not 3.
TEST_F(Missions, GoingBackToAStartedMissionPicksUpItsTaskAndCountsOnce) {
    Mission& a = mission("A");
    Mission& b = mission("B");
    TaskEat& eatA = task<TaskEat>(a, TaskType::Eat, 5);
    task<TaskEat>(b, TaskType::Eat, 5);
    run();
    raiseEat(engine);
    manager->SetMission(1);
    frames(1);
    manager->SetMission(0);
    manager->SetMission(0);
    resume();
    raiseEat(engine);
    EXPECT_EQ(eatA.progress, 2);
    EXPECT_EQ(PlayerController::EatMission(engine).size(), 1u);
}

// A's task is left at 0 of 5. If its handler stayed on the event, this one raise would count for
// both missions.
TEST_F(Missions, NextMissionFromAButtonMidTaskStopsTheTaskLeftBehind) {
    Mission& a = mission("A");
    Mission& b = mission("B");
    TaskEat& eatA = task<TaskEat>(a, TaskType::Eat, 5);
    TaskEat& eatB = task<TaskEat>(b, TaskType::Eat, 5);
    run();
    manager->NextMission();
    frames(1);
    resume();
    raiseEat(engine);
    EXPECT_EQ(eatA.progress, 0);
    EXPECT_EQ(eatB.progress, 1);
}

// The events belong to the engine rather than to the scene's objects, so a handler left behind
// could call into a destroyed mission. The target kind is used because it concerns two events, and
// both must end up empty.
TEST_F(Missions, ARemovedMissionLeavesNoHandlerOnTheEventsThatOutliveTheScene) {
    Mission& m = mission("Gone");
    task<TaskGoToTarget>(m, TaskType::GoToTarget, 4);
    run();
    ASSERT_EQ(PlayerTriggerCollider::GoToTargetMission(engine).size(), 1u);
    engine.destroy(*managerObject);
    frames(1);
    EXPECT_EQ(PlayerTriggerCollider::GoToTargetMission(engine).size(), 0u);
    EXPECT_EQ(PlayerTriggerCollider::NextTargets(engine).size(), 0u);
    EXPECT_FALSE(raiseTarget(engine));
}

// The listener is set after `run`, so it misses the start of the first task and hears only the
// change to the dog task.
TEST_F(Missions, CheckEventTellsTheListenerTheActiveKind) {
    Mission& m = mission("Told");
    task<TaskEat>(m, TaskType::Eat);
    task<TaskKillDog>(m, TaskType::Kill_Dog);
    run();
    std::vector<TaskType> heard;
    manager->CurrentMissionTaskEvent = [&](TaskType t) { heard.push_back(t); };
    raiseEat(engine);
    EXPECT_EQ(heard, std::vector<TaskType>{TaskType::Kill_Dog});
    EXPECT_EQ(engine.log().countText(" --> Current Mission Task Event"), 1);
}

// Restarting through the manager clears the count, 1 of 3 here, and drops the handler without
// paying the 100. Restarting the mission itself also puts its saved index back to 0, whatever was
// stored.
TEST_F(Missions, RestartClearsTheCountAndSwitchesTheTaskOffWithoutPaying) {
    Mission& m = mission("Again");
    TaskEat& eat = task<TaskEat>(m, TaskType::Eat, 3, 100);
    run();
    raiseEat(engine);
    manager->Restart();
    EXPECT_EQ(eat.progress, 0);
    EXPECT_EQ(PlayerController::EatMission(engine).size(), 0u);
    EXPECT_EQ(coins(), 0);
    saved().setInt("Mission_Again_progress", 4);
    m.Restart();
    EXPECT_EQ(saved().getInt("Mission_Again_progress", -1), 0);
}

// The 200 paused frames are 5 s of real time, longer than the wait, yet the label stays opaque.
// After 118 played frames 4 more pass the 3 s mark; then 20 frames, or 0.5 s, leave it partly
// faded and 30 more finish it.
TEST_F(Missions, TheLabelStaysOpaqueThreeGameSecondsThenFadesOverOneRealSecond) {
    Mission& m = mission("Shown");
    task(m, TaskType::Eat, 5);
    run();
    EXPECT_FLOAT_EQ(label->color.a, 1);
    gm->ChangeState("Pause");
    frames(200);
    EXPECT_FLOAT_EQ(label->color.a, 1) << "the wait stands still while paused";
    resume();
    frames(118);  // 2.95 s
    EXPECT_FLOAT_EQ(label->color.a, 1);
    frames(4);
    gm->ChangeState("Pause");  // the fade-out runs on real time
    frames(20);
    EXPECT_GT(label->color.a, 0);
    EXPECT_LT(label->color.a, 1);
    frames(30);
    EXPECT_FLOAT_EQ(label->color.a, 0);
}

// Times count from the first frame. The first fade runs from 3 s to 4 s even though `ShowInform`
// is called again at 2 s, so the label is partly faded at 3.5 s and gone at 4.5 s.
TEST_F(Missions, ANewChangeRestartsTheHeldFadeButNotTheFirstOne) {
    Mission& m = mission("Shown");
    task(m, TaskType::Eat, 5);
    run();
    frames(80);  // 2 s
    manager->ShowInform();
    frames(60);  // 3.5 s
    EXPECT_LT(label->color.a, 1) << "the run started before the first frame is never stopped";
    frames(40);  // 4.5 s
    EXPECT_FLOAT_EQ(label->color.a, 0);
    // This call restarts the wait at 4.5 s, so the fade is due from 7.5 s to 8.5 s. Had the wait
    // begun at 2 s not been stopped, it would have faded the label from 5 s, and it would not be
    // opaque at 7.25 s.
    manager->ShowInform();
    EXPECT_FLOAT_EQ(label->color.a, 1);
    frames(110);  // 7.25 s
    EXPECT_FLOAT_EQ(label->color.a, 1);
    frames(60);
    EXPECT_FLOAT_EQ(label->color.a, 0);
}

// `run` is not called, so the fixture's own manager is still held and `Instance` finds none. The
// second engine then covers a mission that is live in a scene with no manager at all.
TEST_F(Missions, WithoutAManagerEventsDoNothing) {
    Engine bare;
    EXPECT_EQ(MissionManager::Instance(engine), nullptr);
    EXPECT_EQ(Mission::Instance(engine), nullptr);
    GameObject& o = bare.createObject("stray");
    Mission& m = o.addComponent<Mission>();
    EXPECT_FALSE(m.Progress(TaskType::Eat, 1));
}

// The constructor composes the name from kind and need. Finds and `None` get an empty name, so
// such tasks need one set by hand if the label is to say more than the count.
TEST(TaskNames, TheKindAndNeedComposeTheName) {
    struct Case {
        TaskType type;
        int need;
        const char* name;
    };
    const Case cases[] = {
        {TaskType::GoToTarget, 3, "Get to the target through 3 circle"},
        {TaskType::Kill_Dog, 2, "Defeat 2 dogs"},
        {TaskType::Eat, 10, "Eat 10 times"},
        {TaskType::FindObjects, 4, ""},
        {TaskType::None, 1, ""},
    };
    for (const Case& c : cases) {
        Task t(c.type, c.need);
        EXPECT_EQ(t.name, c.name);
        EXPECT_EQ(t.neededProgress, c.need);
        EXPECT_EQ(t.type, c.type);
    }
    // The derived task hands its arguments to the same constructor and gets its name the same way.
    EXPECT_EQ(TaskEat(TaskType::Eat, 2).name, "Eat 2 times");
}

}  // namespace

namespace {

// The coins start from the saved 40 and the task pays 150, so 190 must be in the saved values
// right after the raise, with no frame in between.
TEST_F(Missions, AFinishedTaskStoresItsRewardWithItsStep) {
    saved().setInt("xpCurrency", 40);
    Mission& m = mission("Paid");
    task<TaskEat>(m, TaskType::Eat, 1, 150);
    task<TaskKillDog>(m, TaskType::Kill_Dog);
    run();
    raiseEat(engine);
    EXPECT_EQ(saved().getInt("Mission_Paid_progress", -1), 1);
    EXPECT_EQ(saved().getInt("xpCurrency", -1), 190) << "no way out can keep the step without its coins";
}

// (A mission that does not move on stays finished: see the reload case above.)
TEST_F(Missions, ASavedStepAtTheEndOfAMissionThatMovesOnHandsOverInsteadOfStandingStill) {
    // Both tasks count as done, but this mission has `launchNext` set. Left as it is, it would
    // have no active task and no event could move it on, so it hands over when it starts and its
    // key returns to 0.
    saved().setInt("Mission_Stuck_progress", 2);
    Mission& stuck = mission("Stuck", true);
    Mission& next = mission("Next", true);
    task<TaskEat>(stuck, TaskType::Eat);
    task<TaskEat>(stuck, TaskType::Eat);
    TaskKillDog& dog = task<TaskKillDog>(next, TaskType::Kill_Dog);
    run();
    // The handover happens in the first frame; the next mission starts its task in the one after.
    frames(1);
    EXPECT_EQ(manager->currentMission.get(), &next);
    EXPECT_EQ(active(), &dog);
    EXPECT_EQ(saved().getInt("Mission_Stuck_progress", -1), 0);
    EXPECT_EQ(saved().getInt("Current_Mission", -1), 1);
}

// Adding 1 to `INT_MAX` overflows a signed int, which is undefined behaviour, so the step to the
// next mission must check the range before it adds. The expected result is index 0, not 1.
TEST_F(Missions, TheNextMissionAfterTheLargestSavedIndexIsTheFirst) {
    saved().setInt("Current_Mission", INT_MAX);
    Mission& first = mission("First", true);
    mission("Second", true);
    task<TaskEat>(first, TaskType::Eat);
    run();
    manager->NextMission();
    EXPECT_EQ(saved().getInt("Current_Mission", -1), 0);
}

}  // namespace
