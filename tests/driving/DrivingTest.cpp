/*
 * Tests the driving levels, from single rules up to whole levels driven until they are won. The
 * static rules of gGame and CarController are called directly, LevelScene builds a level in code
 * and steps it to its next rule check, and CarTest reads the torques that CarMove writes to a
 * wheel. The last test loads the real scene and steers through the input axes. A level takes its
 * number from the saved value pclevel, which must be written before the level starts, and it
 * starts paused, so a test that needs the rules to run calls SetPause(false) first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

#include "driving/CarController.h"
#include "driving/gGame.h"
#include "app/GameSetup.h"
#include "driving/gPoint.h"
#include "driving/gPrize.h"
#include "platform/app/Runner.h"
#include "platform/content/JsonContent.h"
#include "platform/input/Input.h"
#include "platform/content/ContentFixture.h"
#include "platform/physics/BoxCollider.h"
#include "platform/storage/SaveKeeper.h"
#include "platform/storage/SavedValues.h"
#include "platform/ui/Widgets.h"

using namespace bl;

namespace {

constexpr double kFrame = 1.0 / 40;

// The bounds are exclusive: more than 100 s left gives three stars, more than 70 two and more than
// 50 one. The cases sit on both sides of each bound.
TEST(gGameRules, StarsFollowTheSecondsLeftAtTheWin) {
    const std::pair<int, int> cases[] = {{240, 3}, {101, 3}, {100, 2}, {71, 2}, {70, 1}, {51, 1}, {50, 0}, {0, 0}};
    for (auto [seconds, stars] : cases) EXPECT_EQ(gGame::starsFor(seconds), stars) << seconds << " s";
}

// Every level's clock reads minutes and seconds (level 6 once read "235:62", the others nothing).
TEST(gGameRules, TheClockShowsMinutesAndSeconds) {
    // Fractions are dropped, not rounded: 235.62 is 3 minutes and 55 seconds, and 59.99 stays at
    // 0:59. A timer that has gone below zero reads 0:00.
    const std::pair<float, const char*> cases[] = {{300, "Time: 5:00"}, {235.62f, "Time: 3:55"}, {240, "Time: 4:00"},
                                                   {59.99f, "Time: 0:59"}, {61, "Time: 1:01"}, {0, "Time: 0:00"}, {-3, "Time: 0:00"}};
    for (auto [t, label] : cases) EXPECT_EQ(gGame::timeLabel(t), label) << t;
}

TEST(gGameRules, StarsShowAsStars) {
    // The label has three signs whatever the count, filled stars first and hollow ones after.
    const std::pair<int, const char*> cases[] = {{0, "\u2606\u2606\u2606"}, {1, "\u2605\u2606\u2606"}, {2, "\u2605\u2605\u2606"}, {3, "\u2605\u2605\u2605"}};
    for (auto [stars, label] : cases) EXPECT_EQ(gGame::starsLabel(stars), label) << stars;
}

// A level scene in code: "Camera" with the level, its screens and labels; no level templates.
struct LevelScene {
    Engine engine;
    gGame* game = nullptr;
    GameObject *screenGame = nullptr, *screenWin = nullptr, *screenLose = nullptr, *screenPause = nullptr;
    Text* score = nullptr;
    Text* time = nullptr;

    SavedValues& saved() { return engine.system<SaveKeeper>().values(); }
    void build(int level) {
        // Saved before the level exists, so the number is there by the time its set-up reads it.
        saved().setInt("pclevel", level);
        GameObject& cam = engine.createObject("Camera");
        screenGame = &engine.createObject("screenGame");
        screenWin = &engine.createObject("screenWin");
        screenWin->setActive(false);
        screenLose = &engine.createObject("screenLose");
        screenLose->setActive(false);
        screenPause = &engine.createObject("screenPause");
        score = &engine.createObject("score").addComponent<Text>();
        GameObject& t = engine.createObject("time");
        time = &t.addComponent<Text>();
        // Left inactive on purpose: the level has to switch its clock on itself, and a test below
        // checks that it does.
        t.setActive(false);
        game = &cam.addComponent<gGame>();
        // These are filled in after addComponent, so the level can use them no earlier than the
        // tick that ends build.
        game->screenGame = screenGame;
        game->screenWin = screenWin;
        game->screenLose = screenLose;
        game->screenPause = screenPause;
        game->textScore = score;
        game->textTime = time;
        // Entry 0 belongs to level 1, so five entries reach up to level 5 and level 6 falls back
        // on the text set below.
        game->tutStr = {"Bales", "Harvest", "Race", "More bales", "Grain"};  // none for the last level
        GameObject& tut = engine.createObject("screenTut");
        for (const char* part : {"Title", "TitleSh", "Txt", "TxtSh"})
            engine.createObject(part, &tut).addComponent<Text>().text = "Drive with care";
        game->screenTut = &tut;
        engine.tick(kFrame);
    }
    // The result of find is used unchecked, so part has to be one of the four names created in
    // build.
    std::string tutorial(const char* part) {
        return game->screenTut->transform().find(part)->gameObject().getComponent<Text>()->text;
    }
    // Runs unpaused frames up to the next rule check.
    void toNextCheck() {
        // Ticks before it looks, so a call made right on a check moves on to the following one.
        // The loop ends only if tt advances, hence the need for an unpaused level.
        do engine.tick(kFrame);
        while (game->tt % 30 != 0);
    }
};

// Joins the scene to the test fixture so that test bodies can use its members by name. Tests that
// go through several levels make a fresh LevelScene for each instead.
struct LevelTest : testing::Test, LevelScene {};

// The tutorial screen names the level and shows its entry of tutStr; a level with no entry
// keeps the designer's text.
TEST(LevelTutorial, ShowsTheLevelsEntryOrKeepsTheDesignersText) {
    struct Case {
        int level;
        const char* text;
    };
    const Case cases[] = {{1, "Bales"}, {5, "Grain"}, {6, "Drive with care"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        LevelScene scene;
        scene.build(c.level);
        std::string title = "LEVEL " + std::to_string(c.level);
        EXPECT_EQ(scene.tutorial("Title"), title);
        EXPECT_EQ(scene.tutorial("TitleSh"), title);
        EXPECT_EQ(scene.tutorial("Txt"), c.text);
        EXPECT_EQ(scene.tutorial("TxtSh"), c.text);
    }
}

// Levels 1 and 4 need no score, and for them the label leaves out the slash and the need. Level 6
// is the one with a shorter clock, 240 s instead of 300.
TEST_F(LevelTest, ALevelStartsPausedWithItsNeedAndTime) {
    const struct {
        int level, need;
        float time;
        const char* label;
    } cases[] = {{1, 0, 300, "Score: 0"}, {2, 185, 300, "Score: 0/185"}, {3, 200, 300, "Score: 0/200"},
                 {4, 0, 300, "Score: 0"}, {5, 125, 300, "Score: 0/125"}, {6, 250, 240, "Score: 0/250"}};
    for (const auto& c : cases) {
        LevelScene t;
        t.build(c.level);
        EXPECT_EQ(t.game->p_ScoreNeed, c.need) << c.level;
        EXPECT_FLOAT_EQ(t.game->myTimer, c.time) << c.level;
        EXPECT_EQ(t.score->text, c.label) << c.level;
        EXPECT_TRUE(t.game->isPaused());
        EXPECT_EQ(t.engine.time().timeScale, 0);
        EXPECT_TRUE(t.time->gameObject().activeSelf()) << "every level's stars hang on its clock";
        EXPECT_EQ(t.time->text, c.level == 6 ? "Time: 4:00" : "Time: 5:00");
    }
}

TEST_F(LevelTest, LevelSixReachingTheScoreAsTheTimeRunsOutIsLost) {
    build(6);
    game->SetPause(false);
    game->AddScore(250);
    // Less than one frame of 0.025 s, so the time is gone before the next check, while the score
    // already equals the need of 250. The loss wins over the score, and no stars are saved.
    game->myTimer = 0.01f;
    toNextCheck();
    EXPECT_TRUE(screenLose->activeSelf());
    EXPECT_FALSE(screenWin->activeSelf());
    EXPECT_FALSE(saved().hasKey("lvl6"));
    EXPECT_EQ(engine.log().countText("losed level:"), 1);
}

TEST_F(LevelTest, LevelSixWonInTimeSavesItsStarsAndProgress) {
    build(6);
    game->SetPause(false);
    game->AddScore(260);
    toNextCheck();
    EXPECT_TRUE(screenWin->activeSelf());
    EXPECT_FALSE(screenGame->activeSelf());
    // The clock started at 240 s and has run only up to the next check, far above the 100 s bound
    // for three stars.
    EXPECT_EQ(saved().getInt("lvl6", -1), 3);
    EXPECT_EQ(saved().getInt("pelevel", -1), 6);
    // The score reached is what gets saved, not the 250 that was needed.
    EXPECT_EQ(saved().getInt("pscore", -1), 260);
    EXPECT_EQ(engine.log().countText("Level 6 completed"), 1);
    EXPECT_EQ(engine.time().timeScale, 0);
}

TEST_F(LevelTest, LevelThreeCanWinAndLoseInOneCheckAndTheLossShows) {
    GameObject& bot = engine.createObject("car1");
    // With the bot at this point the race counts as lost, while the score of 200 meets the level's
    // need. One check therefore logs the win and then leaves the lose screen showing. The bot is
    // made before build so that it is there when the level starts.
    bot.addComponent<CarController>().botPoint = 32;
    build(3);
    game->SetPause(false);
    game->AddScore(200);
    toNextCheck();
    EXPECT_EQ(engine.log().countText("Level 3 completed"), 1);
    EXPECT_TRUE(screenLose->activeSelf());
    EXPECT_FALSE(screenWin->activeSelf());
}

TEST_F(LevelTest, AHarvestLevelIsWonOnceNoUrozIsLeft) {
    // Level 1 needs no score, so this one tagged object is all that holds the win back. It exists
    // before the level starts, and the first check must find it.
    GameObject& bale = engine.createObject("bale");
    bale.setTag("Uroz");
    build(1);
    game->SetPause(false);
    toNextCheck();
    EXPECT_FALSE(screenWin->activeSelf());
    engine.destroy(bale);
    toNextCheck();
    EXPECT_TRUE(screenWin->activeSelf());
}

TEST_F(LevelTest, OnlyABetterStarCountReplacesTheSavedOne) {
    build(2);
    // Pairs of the count given and the count then saved. Giving 2 after 3 changes nothing, and
    // giving 3 again is not written a second time, so the log shows two saves for four calls.
    const std::pair<int, int> cases[] = {{1, 1}, {3, 3}, {2, 3}, {3, 3}};
    for (auto [given, kept] : cases) {
        game->SetLevelStar(given);
        EXPECT_EQ(saved().getInt("lvl2", -1), kept) << given;
    }
    EXPECT_EQ(engine.log().countText("saved stars: "), 2);
    EXPECT_EQ(game->GetLevelStar(), 3);
}

// The first angle sets how hard to steer: 22.5 gives half lock and 90 gives full lock. The second
// sets the side: smaller than the first means right, larger means left, and equal means no
// steering, as with 10 and 10. In the result x is the throttle, which falls from 0.7 to 0.5 at 90,
// and y is the steering.
TEST(CarControllerRules, TheBotSteersTowardsItsTargetAndSlowsInSharpTurns) {
    struct Case {
        float a, b, accel, steer;
    } cases[] = {
        {0, 5, 0.7f, 0},       // straight ahead
        {90, 85, 0.5f, 1},     // to the right: turning right brings it nearer
        {90, 95, 0.5f, -1},    // to the left
        {22.5f, 17.5f, 0.7f, 0.5f},
        {10, 10, 0.7f, 0},
    };
    for (const Case& c : cases) {
        Vec2 in = CarController::botInput(c.a, c.b);
        EXPECT_FLOAT_EQ(in.x, c.accel) << c.a << " " << c.b;
        EXPECT_FLOAT_EQ(in.y, c.steer) << c.a << " " << c.b;
    }
}

// The arguments are the two pedals, the steering and whether the forward gear is in. The second
// pedal gives 1 forwards or -1 in reverse, and the steering passes through unchanged in each case.
TEST(CarControllerRules, BothPedalsMeanNoThrottleAndTheGearSetsTheWay) {
    EXPECT_EQ(CarController::driverInput(1, 1, 0.3f, true), (Vec2{0, 0.3f}));
    EXPECT_EQ(CarController::driverInput(0, 1, 0, true), (Vec2{1, 0}));
    EXPECT_EQ(CarController::driverInput(0, 1, 0, false), (Vec2{-1, 0}));
    EXPECT_EQ(CarController::driverInput(0, 0, -1, true), (Vec2{0, -1}));
}

// A car with two rear wheels on the ground-less scene: only the torques it writes matter.
struct CarTest : testing::Test {
    Engine engine;
    gGame* game = nullptr;
    CarController* car = nullptr;
    WheelCollider* rear = nullptr;

    void build(bool bot) {
        GameObject& cam = engine.createObject("Camera");
        game = &cam.addComponent<gGame>();
        GameObject& body = engine.createObject("car");
        car = &body.addComponent<CarController>();
        car->isBot = bot;
        rear = &engine.createObject("wRL", &body).addComponent<WheelCollider>();
        // The wheel list and isBot are set before the tick, so the car already has them when it
        // starts up. The wheel itself belongs to the engine.
        car->WColBack = {rear};
        car->zerno = "Driving/Zerno";
        engine.tick(kFrame);
    }
};

TEST_F(CarTest, BothPedalsBrakeTheRearWheelsFully) {
    build(false);
    game->m_lpedal = 1;
    game->m_rpedal = 1;
    // The throttle passed in is zero, so the full brake comes from the two pedal values held by
    // the level.
    car->CarMove(0, 0);
    EXPECT_FLOAT_EQ(rear->brakeTorque, car->maxBrake);
    EXPECT_FLOAT_EQ(car->motor, 0);
}

TEST_F(CarTest, WithNoPedalTheDriveFadesByAFifthOfATenthEachStep) {
    build(false);
    // A high cap keeps the car below it; otherwise CarMove would brake and leave the motor torque
    // alone.
    car->velSpeed = 100;
    car->CarMove(1, 0);
    EXPECT_FLOAT_EQ(rear->motorTorque, car->maxAccel);
    car->CarMove(0, 0);
    car->CarMove(0, 0);
    // A step without throttle keeps 95 percent of the torque, so two steps leave 0.9025 of
    // maxAccel.
    EXPECT_NEAR(rear->motorTorque, car->maxAccel * 0.95f * 0.95f, 1e-3);
}

TEST_F(CarTest, ACarFasterThanItsCapBrakesInsteadOfDriving) {
    build(false);
    car->velSpeed = -1;  // any speed is above it
    // A marker value: finding 7 afterwards shows that a car over its cap gets half the full brake
    // and its motor torque is not written at all.
    rear->motorTorque = 7;
    car->CarMove(1, 0);
    EXPECT_FLOAT_EQ(rear->brakeTorque, car->maxBrake * 0.5f);
    EXPECT_FLOAT_EQ(rear->motorTorque, 7);
}

TEST_F(CarTest, TheCarRegistersWithTheLevel) {
    build(true);
    // The level's player is set by the car's own start-up, as nothing in build assigns it, and it
    // is set for a car marked as a bot too.
    EXPECT_EQ(game->player.get(), &car->gameObject());
}

TEST_F(CarTest, WithNoCheckpointTheBotCreepsStraightOn) {
    build(true);
    car->velSpeed = 100;
    // Called by hand to take one step. With no checkpoint to aim at, the bot uses a throttle of
    // 0.3, which reaches the wheel as 0.3 of maxAccel.
    car->fixedUpdate();
    EXPECT_FLOAT_EQ(rear->motorTorque, car->maxAccel * 0.3f);
}

TEST(gPointRules, OnlyTheBotsNextCheckpointTurnsIt) {
    Engine engine;
    GameObject& bot = engine.createObject("car1");
    CarController& cc = bot.addComponent<CarController>();
    // The bot has reached point 2, so the checkpoint with id 3 is the one that may send it on and
    // id 4 comes too early.
    cc.botPoint = 2;
    for (int i = 0; i < 5; ++i) {
        std::string name = "p";
        name += std::to_string(i);
        // The x of a point equals its number, so a position read later tells which point it came
        // from.
        engine.createObject(name).transform().setPosition({float(i), 0, 0});
    }
    GameObject& player = engine.createObject("player");
    player.setTag("Player");
    BoxCollider& playerBox = player.addComponent<BoxCollider>();
    GameObject& other = engine.createObject("cow");
    BoxCollider& otherBox = other.addComponent<BoxCollider>();
    GameObject& g4 = engine.createObject("gp4");
    gPoint& far = g4.addComponent<gPoint>();
    far.id = 4;
    GameObject& g3 = engine.createObject("gp3");
    gPoint& next = g3.addComponent<gPoint>();
    next.id = 3;
    // Needed before the entries: in this tick a checkpoint looks up the position of the point with
    // its id, here p3 for id 3.
    engine.tick(kFrame);
    EXPECT_EQ(next._pv, (Vec3{3, 0, 0}));

    // The entries are reported by hand: no physics runs here.
    far.onTriggerEnter(playerBox);  // out of order: it only marks itself
    EXPECT_TRUE(far.on);
    EXPECT_EQ(cc.botPoint, 2);
    next.onTriggerEnter(otherBox);  // not the player
    EXPECT_FALSE(next.on);
    EXPECT_EQ(cc.botPoint, 2);
    next.onTriggerEnter(playerBox);
    EXPECT_EQ(cc.botPoint, 3);
    // The bot's target is now the position the checkpoint held, and its point number has gone up
    // by one.
    EXPECT_EQ(cc.botPT, (Vec3{3, 0, 0}));
    EXPECT_EQ(engine.log().countText("направление на точку "), 2);
}

}  // namespace

namespace {

// A driving level as the game loads it, driven through the axes as a player's keys drive it.
struct DrivenLevel {
    // Declared before the engine, so it is built first and destroyed last. The engine's content is
    // made with this runner's registry.
    Runner runner;
    Engine engine;
    explicit DrivenLevel(int level) {
        // Comes before the content is created, so the registry is already filled when the scene is
        // loaded through it.
        registerGame(runner);
        engine.setContent(std::make_unique<JsonContent>(BIRDLANDS_SOURCE_ASSETS, runner.registry()));
        engine.system<SaveKeeper>().values().setInt("pclevel", level);
        // The same progress that winning level 6 saves, so the save stands as if the last level
        // had been reached.
        engine.system<SaveKeeper>().values().setInt("pelevel", 6);
        engine.loadSceneNow("drivingLevel");
        engine.tick(kFrame);
        // A scene without the camera or its level would simply stay paused, and won() would stay
        // false.
        if (GameObject* camera = engine.find("Camera"))
            if (auto* game = camera->getComponent<gGame>()) game->SetPause(false);
    }
    // The values hold over later ticks until they are set again; the straight drive sets them once
    // and relies on that.
    void axes(float horizontal, float vertical) {
        engine.system<Input>().setAxis(Input::Source::Script, "Horizontal", horizontal);
        engine.system<Input>().setAxis(Input::Source::Script, "Vertical", vertical);
    }
    bool won() { return engine.log().countText("Finished level:") > 0; }
    // The nearest prize still on the track.
    GameObject* nearestPrize(Vec3 from) const {
        GameObject* best = nullptr;
        float bestD = 1e9f;
        for (gPrize* p : engine.findObjectsOfType<gPrize>()) {
            float d = (p->transform().position() - from).sqrLength();
            if (d < bestD) bestD = d, best = &p->gameObject();
        }
        return best;
    }
};

// Holding the gas alone once won every level: the prizes lay on a straight track ahead. Each
// track now has turns, and only a driver who steers to the prizes collects them.
TEST(DrivingTracks, HoldingTheGasAloneWinsNoLevelButSteeringToThePrizesDoes) {
    for (int level = 1; level <= 6; ++level) {
        SCOPED_TRACE(level);
        DrivenLevel straight(level);
        straight.axes(0, 1);
        // Up to 90 s of game time at 40 ticks a second, ending early if the level is won.
        for (int i = 0; i < 40 * 90 && !straight.won(); ++i) straight.engine.tick(kFrame);
        EXPECT_FALSE(straight.won()) << "won by holding W";

        DrivenLevel steered(level);
        GameObject* car = steered.engine.find("car");
        ASSERT_NE(car, nullptr);
        // 230 s of game time stays within the shortest clock, the 240 s of level 6.
        for (int i = 0; i < 40 * 230 && !steered.won(); ++i) {
            Transform& t = car->transform();
            // Looked up again in each frame, because a collected prize disappears and a kept
            // pointer could outlive it.
            GameObject* prize = steered.nearestPrize(t.position());
            if (!prize) {
                // With the prizes gone the driver lets go of the controls and ticks on until the
                // win is logged.
                steered.axes(0, 0);
            } else {
                Vec3 to = prize->transform().position() - t.position();
                Vec3 f = t.forward();
                // Sideways and forward parts of the way to the prize, taken on the ground plane.
                // Facing +z they are simply to.x and to.z, so a positive side means the prize is
                // to the right.
                float side = f.z * to.x - f.x * to.z, ahead = f.x * to.x + f.z * to.z;
                // The floor of 0.5 keeps the division below from blowing up when the car is almost
                // on the prize.
                float len = std::max(0.5f, std::sqrt(to.x * to.x + to.z * to.z));
                // A prize 0.5 m to the right and 5 m ahead gives about 0.3 of full lock; once the
                // sideways part reaches a third of the distance the lock is full. A prize behind
                // gets less gas, so the car turns round slowly.
                steered.axes(std::clamp(side * 3 / len, -1.0f, 1.0f), ahead > 0 ? 0.7f : 0.3f);
            }
            steered.engine.tick(kFrame);
        }
        EXPECT_TRUE(steered.won()) << "a steering driver could not win";
    }
}

}  // namespace
