/*
 * Checks how stick input, game state and contacts turn into the bird's motion, energy, mode and
 * animation clips. Many tests build a scene through the shared fixture, hold the stick for a
 * number of 0.02-second steps and compare the result with a product of rates written out in the
 * assertion. Others set JoyPos or animstate by hand and call MovePlayer or AnimUpdate directly, so
 * the value under test is the one the call sees. Where table cases change mode or position, they
 * run between build() and clear(), so no case inherits the state of the one before.
 */
#include "player/BirdFixture.h"
#include "player/FlyTrigger.h"

using namespace bl;
using namespace bl::test;

namespace {

struct PlayerMovement : BirdFixture {
    Vec3 position() const { return body->transform().position(); }
    // Stick held for `n` physics steps, set after GameManager's own reading.
    void hold(float x, float y, int n) {
        // The stick is set before the steps run, so the first of the `n` steps already moves by
        // it.
        holdAxes(x, y);
        steps(n);
    }
};

TEST_F(PlayerMovement, TheRunSpeedIsTheBaseSpeedPlusTheEnergyBonus) {
    build();
    hold(0, 0, 1);
    EXPECT_FLOAT_EQ(pc->runSpeed, 6 + 3.5f);
    pc->Fly();
    pc->PlayerTurbo();
    hold(0, 0, 2);
    // The bonus is 100 * factor / 20: the factor 0.7 gives 3.5 and the turbo's 1.3 gives 6.5, so
    // the speed goes from 9.5 to 12.5. The 100 is not the current energy, which the turbo has just
    // reduced.
    EXPECT_FLOAT_EQ(pc->runSpeed, 6 + 100 * 1.3f / 20);
}

TEST_F(PlayerMovement, WalkingForwardMovesAtTheWalkingSpeedAndEarnsExperience) {
    build();
    hold(0, 1, 50);
    // 50 steps of 0.02 s at run speed 9.5, scaled by 0.4 for walking, make 3.8 units. They also
    // add up to one second of walking, which pays nothing yet because the time has to go past a
    // second.
    EXPECT_NEAR(position().z, 50 * 0.02f * 9.5f * 0.4f, 1e-3);
    EXPECT_NEAR(position().x, 0, 1e-5);
    EXPECT_EQ(gm->playerInfo.XP, 0);
    EXPECT_EQ(pc->animstate, 1);
    hold(0, 1, 1);
    EXPECT_EQ(gm->playerInfo.XP, 5) << "the 51st step passes one second";
    EXPECT_FLOAT_EQ(pc->XPforRunValue(), 0);
    hold(0, 0, 30);
    float still = pc->XPforRunValue();
    hold(0, 0, 30);
    EXPECT_FLOAT_EQ(pc->XPforRunValue(), still) << "standing still keeps the walking time";
    EXPECT_EQ(pc->animstate, 0);
}

TEST_F(PlayerMovement, TheStickSetsTheWalkingSpeedAndClip) {
    struct Case { float y; float perStep; int state; };
    const float full = 0.02f * 9.5f * 0.4f;
    // A full step is 0.076 units. Half stick gives a third of it, 0.0253, with the slower walk
    // state 2, and full backward stick gives the same third in reverse. At 0.8 the bird stands
    // still in state 0, so the speed does not simply grow with the stick.
    const Case cases[] = {{1, full, 1}, {0.5f, full * 0.5f / 1.5f, 2}, {0.8f, 0, 0}, {-1, -full / 3, 5}};
    for (const Case& c : cases) {
        build();
        Vec3 before = position();
        hold(0, c.y, 10);
        EXPECT_NEAR(position().z - before.z, c.perStep * 10, 1e-4) << c.y;
        EXPECT_EQ(pc->animstate, c.state) << c.y;
        clear();
    }
}

TEST_F(PlayerMovement, WalkingBackwardsPlaysTheWalkWithoutBlending) {
    build();
    hold(0, -1, 4);
    // The clip is current after a few steps because state 5 starts it directly. A cross-fade would
    // leave the former clip current while the new one blends in.
    EXPECT_EQ(model->current(), "WalkFoward");
    EXPECT_TRUE(model->isPlaying("WalkFoward"));
    EXPECT_FLOAT_EQ(model->speed("WalkFoward"), 1);
}

TEST_F(PlayerMovement, TurningOnTheGroundTurnsAboutTheBodysOwnUpAxis) {
    build();
    hold(1, 0, 10);
    // The product comes to 18 degrees: 1.8 degrees a step for ten steps.
    EXPECT_NEAR(body->transform().eulerAngles().y, 10 * 2 * 0.02f * 0.75f * 60, 1e-2);
    EXPECT_EQ(pc->animstate, 5) << "turning on the spot";
}

TEST_F(PlayerMovement, EnergyRefillsWithTheStickCentredUpToItsMaximum) {
    build();
    pc->energyCurrent = 99.9f;
    // Eight steps last 0.16 s, just past one 0.15 s refill. The refill of 0.3 would bring 99.9 to
    // 100.2, so the cap at 100 shows.
    hold(0, 0, 8);
    EXPECT_FLOAT_EQ(pc->energyCurrent, 100);
    pc->energyCurrent = 50;
    hold(0, 0, 8);
    EXPECT_NEAR(pc->energyCurrent, 50.3f, 1e-4) << "0.3 each time 0.15 s passed";
}

TEST_F(PlayerMovement, FlyingWithTheStickHeldCostsEnergyWalkingDoesNot) {
    struct Case { PlayerType mode; float y; float lost; };
    // 103 steps last 2.06 s, and in that time flight costs 1.0 energy with the stick at 0.6 or at
    // -1. Exactly 0.5 is free, so the forward limit is exclusive.
    const Case cases[] = {{PlayerType::Bird, 0.6f, 1.0f}, {PlayerType::Ground, 0.6f, 0}, {PlayerType::Bird, 0.5f, 0},
                          {PlayerType::Bird, -1, 1.0f}};
    for (const Case& c : cases) {
        build();
        if (c.mode == PlayerType::Bird) pc->Fly();
        hold(0, c.y, 103);
        EXPECT_NEAR(100 - pc->energyCurrent, c.lost, 1e-4) << static_cast<int>(c.mode) << " " << c.y;
        clear();
    }
}

TEST_F(PlayerMovement, WithTheStickAtExactlyHalfTheEnergyClockKeepsRunning) {
    build();
    pc->Fly();
    hold(0, 0.5f, 100);
    // 100 steps of 0.02 s add up to 2.0, so the clock was not reset on the way although this stick
    // position costs no energy.
    EXPECT_NEAR(pc->tenergyValue(), 2.0f, 1e-3);
}

TEST_F(PlayerMovement, TakingOffAndLandingSwitchTheModeAndButtons) {
    build();
    pc->Fly();
    EXPECT_EQ(pc->playerType, PlayerType::Bird);
    EXPECT_FALSE(pc->isGround);
    EXPECT_EQ(pc->animstate, 9);
    EXPECT_TRUE(btnTurbo->activeSelf());
    EXPECT_FALSE(btnFly->activeSelf());
    // Landing levels pitch and roll but keeps the heading, so of {20, 45, 30} only the 45
    // survives.
    body->transform().setEulerAngles({20, 45, 30});
    pc->Ground();
    EXPECT_EQ(pc->playerType, PlayerType::Ground);
    EXPECT_TRUE(pc->isGround);
    EXPECT_EQ(pc->animstate, 13);
    EXPECT_FALSE(btnTurbo->activeSelf());
    Vec3 e = body->transform().eulerAngles();
    EXPECT_NEAR(e.x, 0, 1e-3);
    EXPECT_NEAR(e.y, 45, 1e-3);
    EXPECT_NEAR(e.z, 0, 1e-3);
    hold(0, 0, 1);
    EXPECT_TRUE(btnFly->activeSelf()) << "the fly button comes back on the ground";
}

TEST_F(PlayerMovement, TheTurboNeedsFlightAndFifteenEnergy) {
    struct Case { PlayerType mode; float energy; bool starts; float after; };
    // Fifteen is enough and 14.9 is not. The turbo costs 10, less than the limit, so starting at
    // 15 leaves 5; a refused turbo costs nothing.
    const Case cases[] = {{PlayerType::Bird, 14.9f, false, 14.9f}, {PlayerType::Bird, 15, true, 5},
                          {PlayerType::Ground, 50, false, 50}};
    for (const Case& c : cases) {
        build();
        if (c.mode == PlayerType::Bird) pc->Fly();
        pc->energyCurrent = c.energy;
        pc->PlayerTurbo();
        EXPECT_EQ(pc->isTurbo, c.starts) << c.energy;
        EXPECT_FLOAT_EQ(pc->energyCurrent, c.after) << c.energy;
        if (c.starts) {
            EXPECT_FLOAT_EQ(pc->timeTurbo, 3);
            // Energy is raised well above the limit so that the running turbo is the only reason
            // left to refuse the second one.
            pc->energyCurrent = 50;
            pc->PlayerTurbo();
            EXPECT_FLOAT_EQ(pc->energyCurrent, 50) << "no second turbo while one runs";
        }
        clear();
    }
}

TEST_F(PlayerMovement, AFlyingBirdClimbsWithTheStickForwardAndTiltsWithoutLimit) {
    build();
    pc->Fly();
    // The rate is -0.4 degrees a step, nose up. Ten steps give -4 and 160 give -64, which the
    // Euler angles report as 356 and 296.
    float pitchRate = 2 * 0.02f * 1 * 0.5f * -20;
    hold(0, 1, 10);
    EXPECT_GT(position().y, 0);
    EXPECT_GT(position().z, 0);
    EXPECT_EQ(pc->animstate, 6);
    float pitch = body->transform().eulerAngles().x;
    EXPECT_NEAR(pitch, 360 + 10 * pitchRate, 1e-2);
    hold(0, 1, 150);
    EXPECT_NEAR(body->transform().eulerAngles().x, 360 + 160 * pitchRate, 1e-1) << "64 degrees up, still turning";
}

TEST_F(PlayerMovement, AFlyingBirdRollsIntoTurns) {
    build();
    pc->Fly();
    hold(1, 0, 100);
    EXPECT_NEAR(pc->rotzValue(), -55, 0.5);
    EXPECT_NEAR(body->transform().eulerAngles().z, 360 - 55, 0.5);
    EXPECT_EQ(pc->animstate, 8);
}

TEST_F(PlayerMovement, AFlyingBirdDescendsWithTheStickBack) {
    build();
    pc->Fly();
    hold(0, -1, 10);
    EXPECT_LT(position().y, 0);
    EXPECT_EQ(pc->animstate, 10);
    // Levelling the body removes the pitch gained in the descent; otherwise flying forward would
    // change the height too and hide what the stick does.
    body->transform().setEulerAngles({0, 0, 0});
    Vec3 before = position();
    gm->JoyPos = {0, -0.1f};
    pc->MovePlayer();
    EXPECT_FLOAT_EQ(position().y, before.y) << "between -0.2 and 0 it only flies on";
    EXPECT_GT(position().z, before.z);
}

TEST_F(PlayerMovement, EatingStopsTheWalkButNotTheFlight) {
    build();
    holdOutsidePlay();
    btnFood->setActive(true);
    pc->PlayerFood();
    // Eating must really have begun, or the zero walking distance below would prove nothing.
    ASSERT_GT(pc->eatfValue(), 0);
    gm->JoyPos = {0, 1};
    pc->MovePlayer();
    EXPECT_FLOAT_EQ(position().z, 0);
    pc->Fly();
    pc->MovePlayer();
    EXPECT_GT(position().z, 0) << "a flying bird keeps flying forward";
    EXPECT_FLOAT_EQ(position().y, 0) << "but does not climb";
}

TEST_F(PlayerMovement, NothingMovesOutsidePlay) {
    build();
    gm->ChangeState("Pause");
    gm->JoyPos = {0, 1};
    // The time scale is set to 1 so that the game state, not a stopped clock, has to be what keeps
    // the bird in place.
    engine.setTimeScale(1);
    steps(20);
    EXPECT_EQ(position(), Vec3::zero());
}

TEST_F(PlayerMovement, TheAnimationStateChoosesTheClip) {
    struct Case { int state; const char* clip; float speed; };
    // These states start their clip at once, so it becomes current in the same call. The states in
    // the second table blend instead. One clip can serve several states at different speeds: Flap2
    // runs at 1.5 in state 8 and at 3 in state 6.
    const Case cases[] = {{3, "Eat", 1}, {5, "WalkFoward", 1}, {8, "Flap2", 1.5f}, {9, "Soar", 1}, {13, "Landing", 1.5f}};
    build();
    holdOutsidePlay();
    for (const Case& c : cases) {
        pc->animstate = c.state;
        pc->AnimUpdate();
        EXPECT_EQ(model->current(), c.clip) << c.state;
        EXPECT_FLOAT_EQ(model->speed(c.clip), c.speed) << c.state;
    }
    struct Fade { int state; const char* clip; float speed; };
    const Fade fades[] = {{0, "Idle", 1}, {1, "WalkFoward", 2}, {2, "WalkFoward", 1}, {4, "Hop", 1},
                          {6, "Flap2", 3}, {10, "Flap1", 1}};
    for (const Fade& f : fades) {
        // A known clip is put back before each blend, so a state that switched at once would be
        // seen to replace it.
        model->play("Down");
        pc->animstate = f.state;
        pc->AnimUpdate();
        EXPECT_EQ(model->current(), "Down") << "a cross-fade starts blending, " << f.state;
        EXPECT_TRUE(model->isPlaying(f.clip)) << f.state;
        EXPECT_FLOAT_EQ(model->speed(f.clip), f.speed) << f.state;
    }
}

TEST_F(PlayerMovement, OnlyTheFallClipPlaysOnceHealthIsGone) {
    build();
    holdOutsidePlay();
    model->play("Idle");
    pc->animstate = 12;
    pc->AnimUpdate();
    EXPECT_EQ(model->current(), "Idle") << "state 12 plays nothing while alive";
    // With health at 0, state 0 no longer changes the clip, although it would start Idle in a
    // living bird. The fall needs both state 12 and empty health.
    pc->healthCurrent = 0;
    pc->animstate = 0;
    pc->AnimUpdate();
    EXPECT_EQ(model->current(), "Idle");
    pc->animstate = 12;
    pc->AnimUpdate();
    EXPECT_EQ(model->current(), "Down");
    EXPECT_FLOAT_EQ(model->speed("Down"), 2);
}

TEST_F(PlayerMovement, WaterLaunchesAWalkingBirdAndHardObjectsLandAFlyingOne) {
    struct Case { const char* tag; bool flying; PlayerType after; };
    const Case cases[] = {{"water", false, PlayerType::Bird}, {"water", true, PlayerType::Bird},
                          {"CanDamage", true, PlayerType::Ground}, {"CanDamage", false, PlayerType::Ground},
                          {"food", false, PlayerType::Ground}};
    for (const Case& c : cases) {
        build();
        frames(1);
        auto& trigger = body->transform().child(0)->gameObject().addComponent<FlyTrigger>();
        if (c.flying) pc->Fly();
        int stateBefore = pc->animstate;
        trigger.entered(object("thing", c.tag));
        EXPECT_EQ(pc->playerType, c.after) << c.tag << " " << c.flying;
        // True where the mode before and after is the same: water while flying, a hard object
        // while walking, and food. In those cases the animation state must be left alone as well.
        if (c.flying == (c.after == PlayerType::Bird)) {
            EXPECT_EQ(pc->animstate, stateBefore) << "nothing changes";
        }
        clear();
    }
}

}  // namespace
