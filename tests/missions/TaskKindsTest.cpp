/*
 * Runs missions made of different tasks and checks what each shows, when it pauses the game and
 * when the mission moves on. A test wires hidden objects into a task's fields, starts the mission,
 * then raises the player's events itself in place of a real sensor. Countdown builds a mission of
 * two tasks, eating and then a timed find, whose Timer counts in game time.
 */
#include "missions/MissionFixture.h"
#include "missions/TaskEat.h"
#include "missions/TaskFindObject.h"
#include "missions/TaskFindObjectForTime.h"
#include "missions/TaskGoToTarget.h"
#include "missions/TaskKillDog.h"
#include "missions/Timer.h"

using namespace bl;
using namespace bl::test;

namespace {

struct Kinds : MissionFixture {
    GameObject& hidden(const std::string& name) {
        GameObject& o = held(name);
        o.setActive(false);
        return o;
    }
    // What the sensor does for one "Target": the ring's event, then every second one NextTargets.
    int ringsTaken = 0;
    // The task's event comes first and NextTargets second, so a ring that completes the task has
    // already ended it when NextTargets is raised. The count is kept across calls: rings 2 and 4
    // raise NextTargets, 1 and 3 don't.
    void takeRing() {
        PlayerTriggerCollider::GoToTargetMission(engine).raise(TaskType::GoToTarget, 1);
        if (++ringsTaken % 2 == 0) PlayerTriggerCollider::NextTargets(engine).raise();
    }
};

TEST_F(Kinds, PanelKindsShowTheirPanelAndPauseTheGame) {
    GameObject& panel = hidden("tutorEat");
    Mission& m = mission("M");
    task<TaskEat>(m, TaskType::Eat).tutorEat = &panel;
    engine.release(roots);
    frames(1);
    EXPECT_TRUE(panel.activeSelf());
    EXPECT_TRUE(paused());
}

// Ring 2 shows r1. Ring 4 meets the goal of 4, so the mission moves on to the second task before
// NextTargets could show r2.
TEST_F(Kinds, TargetRingsAreShownOneAfterEverySecondRing) {
    Mission& m = mission("Rings");
    TaskGoToTarget& rings = task<TaskGoToTarget>(m, TaskType::GoToTarget, 4);
    GameObject* r[3] = {&hidden("r0"), &hidden("r1"), &hidden("r2")};
    rings.Targets = {r[0], r[1], r[2]};
    task(m, TaskType::None);
    run();
    EXPECT_TRUE(r[0]->activeSelf());
    EXPECT_FALSE(r[1]->activeSelf());
    takeRing();
    EXPECT_FALSE(r[1]->activeSelf());
    takeRing();
    EXPECT_TRUE(r[1]->activeSelf());
    takeRing();
    takeRing();
    EXPECT_EQ(m.currentTask, 1);
    EXPECT_FALSE(r[2]->activeSelf()) << "the finishing ring's NextTargets comes after the task let go";
    EXPECT_EQ(rings.shownTargets(), 2);
}

// Six rings raise NextTargets three times against a list of one, so shownTargets() must stay at 1
// while progress still counts to 6 of the 9 needed.
TEST_F(Kinds, ShowingRingsPastTheEndOfTheListDoesNothing) {
    Mission& m = mission("Short");
    TaskGoToTarget& rings = task<TaskGoToTarget>(m, TaskType::GoToTarget, 9);
    rings.Targets = {&hidden("only")};
    run();
    for (int i = 0; i < 6; ++i) takeRing();
    EXPECT_EQ(rings.shownTargets(), 1);
    EXPECT_EQ(rings.progress, 6);
}

TEST_F(Kinds, FindObjectShowsFromItsIndexAndNextObjectStopsAtTheEnd) {
    Mission& m = mission("Find");
    TaskFindObject& find = task<TaskFindObject>(m, TaskType::FindObjects, 3);
    GameObject* g[2] = {&hidden("g0"), &hidden("g1")};
    find.objects = {g[0], g[1]};
    run();
    EXPECT_TRUE(g[0]->activeSelf());
    EXPECT_FALSE(g[1]->activeSelf());
    EXPECT_FALSE(paused()) << "finding has no panel";
    find.NextObject();
    find.NextObject();
    EXPECT_TRUE(g[1]->activeSelf());
    EXPECT_EQ(find.index, 2);
}

struct Countdown : Kinds {
    GameObject* sought = nullptr;
    GameObject* timerObject = nullptr;
    Text* timerText = nullptr;
    GameObject *boss = nullptr, *tutorBoss = nullptr, *tutorGetBoss = nullptr, *notGetBoss = nullptr;
    Timer* timer = nullptr;
    Mission* m = nullptr;

    // Eating is task 0 and the timed find task 1, with 500 coins as its reward. Passing true
    // leaves the timer's object active from the beginning, before the find has started.
    void build(bool timerAlreadyRunning = false) {
        sought = &hidden("BossTotem");
        timerObject = &held("countdown");
        timerObject->setActive(timerAlreadyRunning);
        timer = &timerObject->addComponent<Timer>();
        timerText = &held("countdownText").addComponent<Text>();
        timerText->gameObject().setActive(false);
        timer->textTimer = timerText;
        boss = &hidden("PigeonZilla");
        tutorBoss = &hidden("tutorBoss");
        tutorGetBoss = &hidden("tutorGetBoss");
        notGetBoss = &hidden("notGetBoss");
        m = &mission("Boss");
        task<TaskEat>(*m, TaskType::Eat);
        TaskFindObjectForTime& t = task<TaskFindObjectForTime>(*m, TaskType::FindObjectForTime, 1, 500);
        t.obgect = sought;
        t.time = timer;
        t.PigeonZilla = boss;
        t.tutorBoss = tutorBoss;
        t.tutorGetBoss = tutorGetBoss;
        t.notGetBoss = notGetBoss;
        run();
    }
    // One eaten item finishes task 0 and starts the timed find, which opens a panel and pauses.
    // Tests that need the clock to move must call resume() afterwards.
    void startTimedFind() {
        PlayerController::EatMission(engine).raise(TaskType::Eat, 1);
        frames(1);  // under the panel: no time passes
    }
    void find() { PlayerTriggerCollider::FindObjectForGetBoss(engine).raise(TaskType::FindObjectForTime, 1); }
};

TEST_F(Countdown, StartingShowsTheObjectTheCountdownAndItsPanelAndPauses) {
    build();
    startTimedFind();
    EXPECT_TRUE(sought->activeSelf());
    EXPECT_TRUE(timerObject->activeSelf());
    EXPECT_TRUE(timerText->gameObject().activeSelf());
    EXPECT_TRUE(tutorGetBoss->activeSelf());
    EXPECT_TRUE(paused());
    EXPECT_EQ(timerText->text, "Seconds: 120");
}

// A frame is a fortieth of a second: 400 paused frames, ten seconds' worth, leave 120 standing,
// then 40 running frames give 119 and 360 more give 110.
TEST_F(Countdown, DropsOneASecondOfGameTimeAndStandsStillWhilePaused) {
    build();
    startTimedFind();
    frames(400);
    EXPECT_EQ(timerText->text, "Seconds: 120");
    resume();
    frames(40);
    EXPECT_EQ(timerText->text, "Seconds: 119");
    frames(40 * 9);
    EXPECT_EQ(timerText->text, "Seconds: 110");
}

// The timer's object is active for 200 seconds beforehand, longer than the whole 120, yet the
// countdown must begin afresh when the find starts.
TEST_F(Countdown, TimeBeforeItStartsDoesNotCount) {
    build(true);
    frames(40 * 200);
    startTimedFind();
    resume();
    frames(41);
    EXPECT_EQ(timerText->text, "Seconds: 119");
    EXPECT_TRUE(timer->running());
}

TEST_F(Countdown, FoundInTimeReleasesTheBoss) {
    build();
    startTimedFind();
    resume();
    frames(40 * 60);
    const int before = coins();
    find();
    EXPECT_EQ(engine.log().countText("GET BOSSS"), 1);
    EXPECT_EQ(coins(), before + 500);
    EXPECT_TRUE(tutorBoss->activeSelf());
    EXPECT_TRUE(boss->activeSelf());
    EXPECT_FALSE(timerObject->activeSelf());
    EXPECT_FALSE(timerText->gameObject().activeSelf());
    EXPECT_FALSE(notGetBoss->activeSelf());
    EXPECT_TRUE(paused());
    EXPECT_EQ(PlayerTriggerCollider::FindObjectForGetBoss(engine).size(), 0u);
}

TEST_F(Countdown, FoundTooLateKeepsTheBossAndTheCountdownAtZero) {
    build();
    startTimedFind();
    resume();
    // One second past the 120, so the countdown has ended before the find. That late find still
    // completes task 1, which is why currentTask becomes 2.
    frames(40 * 121);
    EXPECT_EQ(engine.log().countText("Time left"), 1);
    EXPECT_FALSE(timer->running());
    find();
    // This line is logged for a late find too, so the panels and the boss have to tell the two
    // outcomes apart.
    EXPECT_EQ(engine.log().countText("GET BOSSS"), 1);
    EXPECT_TRUE(notGetBoss->activeSelf());
    EXPECT_FALSE(boss->activeSelf());
    EXPECT_FALSE(tutorBoss->activeSelf());
    EXPECT_TRUE(timerObject->activeSelf());
    EXPECT_EQ(timerText->text, "Seconds: 0");
    EXPECT_TRUE(paused());
    EXPECT_EQ(m->currentTask, 2) << "the mission goes on either way";
}

// A restart must drop the listener without counting as a find: the event ends with no listeners
// and the boss stays hidden.
TEST_F(Countdown, ARestartSwitchesTheTimedFindOffWithoutReleasingTheBoss) {
    build();
    startTimedFind();
    resume();
    manager->Restart();
    EXPECT_EQ(engine.log().countText("GET BOSSS"), 0);
    EXPECT_FALSE(boss->activeSelf());
    EXPECT_FALSE(tutorBoss->activeSelf());
    EXPECT_EQ(PlayerTriggerCollider::FindObjectForGetBoss(engine).size(), 0u);
}

// Rounding happens per step, not on the sum: two steps of 1.5 ms give 2 + 2 = 4 rather than 3, and
// two of 1.4 ms give 1 + 1 = 2, where 2.8 would round to 3.
TEST(TimerRounding, StepsAreAddedInWholeMillisecondsHalvesAwayFromZero) {
    struct Case {
        double step;
        int64_t perFrame;
    };
    const Case cases[] = {{0.0015, 2}, {0.0014, 1}, {0.025, 25}};
    for (const Case& c : cases) {
        Engine e;
        Timer& t = e.createObject("t").addComponent<Timer>();
        e.tick(c.step);
        e.tick(c.step);
        EXPECT_EQ(t.elapsedMilliseconds(), 2 * c.perFrame) << c.step;
    }
}

}  // namespace
