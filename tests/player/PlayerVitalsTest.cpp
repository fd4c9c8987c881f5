/*
 * Runs the player controller frame by frame and checks health, energy, food and what hangs on
 * them: bars, flashes, losing, revival, timed boosts and coins. Each test calls build(), whose
 * callback can change saved values or wiring before the first frame, then sets fields directly and
 * lets frames() or seconds() pass. A frame is 1/40 of a second, which the expected times rely on.
 * In Play, a frame that finds health at or below 0 normally moves the game to Lose, and NewLife()
 * starts the timed way back.
 */
#include "player/BirdFixture.h"
#include "player/Roadside.h"

using namespace bl;
using namespace bl::test;

namespace {

using State = GameManager::GameState;

struct PlayerVitals : BirdFixture {};

TEST_F(PlayerVitals, AFreshStoreGivesFullHundredsAndTheBaseSpeedFactor) {
    build();
    frames(1);
    EXPECT_FLOAT_EQ(pc->healthCurrent, 100);
    EXPECT_FLOAT_EQ(pc->energyCurrent, 100);
    EXPECT_FLOAT_EQ(pc->foodCurrent, 100);
    EXPECT_FLOAT_EQ(pc->runSpeed_multiplier, 0.7f);
    EXPECT_FLOAT_EQ(pc->energyForMove, 100);
    EXPECT_EQ(pc->GetPLEVEL(), 1);
    EXPECT_TRUE(pc->isGround);
    EXPECT_EQ(pc->defaultDamage, 10);
    EXPECT_FLOAT_EQ(pc->maxspeedValue(), 6);
}

TEST_F(PlayerVitals, SavedSkillsAndUpgradesSetTheSpeedFactorAndBonus) {
    build([&] {
        saved().setInt("Skill_1_lvl", 9);
        saved().setFloat("energyForMove", 140);
        saved().setInt("PLEVEL", 0);
    });
    frames(1);
    EXPECT_FLOAT_EQ(pc->runSpeed_multiplier, 1.0f);
    EXPECT_FLOAT_EQ(pc->energyForMove, 140);
    EXPECT_EQ(pc->GetPLEVEL(), 1) << "the level is kept at least 1";
}

TEST_F(PlayerVitals, TheBodyStartsAtTheStartPoint) {
    build([&] {
        GameObject& start = object("start");
        start.transform().setPosition({4, 2, -7});
        start.transform().setEulerAngles({0, 90, 0});
        pc->stPos = &start.transform();
    });
    EXPECT_NEAR(body->transform().position().x, 4, 1e-5);
    EXPECT_NEAR(body->transform().position().z, -7, 1e-5);
    EXPECT_NEAR(body->transform().eulerAngles().y, 90, 1e-3);
}

TEST_F(PlayerVitals, FoodFallsHalfAPointEachTickAndAnEmptyBarCostsHealth) {
    build();
    pc->foodCurrent = 0.9f;
    // Runs frames until food or health moves, so the test need not know where in the tick cycle it
    // stands. A tick comes every 41 frames; the limit of 50 covers one and ends the loop if none
    // comes.
    auto untilTick = [&] {
        float food = pc->foodCurrent, health = pc->healthCurrent;
        for (int i = 0; i < 50 && pc->foodCurrent == food && pc->healthCurrent == health; ++i) frames(1);
    };
    untilTick();
    EXPECT_NEAR(pc->foodCurrent, 0.4f, 1e-5);
    EXPECT_FLOAT_EQ(pc->healthCurrent, 100);
    EXPECT_EQ(foodFlash->sas, 0);
    // This tick would take food from 0.4 to -0.1; it stops at 0 instead, and the same tick already
    // costs 0.8 health, from 100 to 99.2.
    untilTick();
    EXPECT_FLOAT_EQ(pc->foodCurrent, 0);
    EXPECT_NEAR(pc->healthCurrent, 99.2f, 1e-4);
    EXPECT_EQ(foodFlash->sas, 3) << "the food bar flashes";
    EXPECT_TRUE(redFlash->on) << "the screen flashes red";
    untilTick();
    EXPECT_FLOAT_EQ(pc->foodCurrent, 0);
    EXPECT_NEAR(pc->healthCurrent, 98.4f, 1e-4);
}

TEST_F(PlayerVitals, WithNoInputTheBirdStarvesAndLosesOnce) {
    build();
    // The 400 second limit ends the run if the condition does not come true, so the checks below
    // fail instead of the test hanging.
    auto runUntil = [&](auto done) {
        while (!done() && engine.time().time < 400) frames(1);
        return engine.time().time;
    };
    double starved = runUntil([&] { return pc->foodCurrent <= 0; });
    // 100 food at half a point a tick is 200 ticks; at 41 frames of 1/40 second each that is 205
    // seconds.
    EXPECT_NEAR(starved, 205, 1) << "a food tick every 41 frames";
    double dead = runUntil([&] { return pc->healthCurrent <= 0; });
    // 100 health at 0.8 a tick is 125 ticks, about 128 seconds, which the tolerance of 2 covers.
    EXPECT_NEAR(dead - starved, 127.5, 2) << "0.8 health a tick";
    frames(1);
    EXPECT_EQ(gm->gameState, State::Lose);
    EXPECT_EQ(engine.log().countText("Lose"), 1);
    EXPECT_EQ(textTotem->text, "CONTINUE FOR FREE");
    EXPECT_EQ(pc->animstate, 12);
    float health = pc->healthCurrent;
    seconds(5);
    EXPECT_EQ(engine.log().countText("Lose"), 1) << "death is handled once";
    EXPECT_FLOAT_EQ(pc->healthCurrent, health) << "outside Play nothing drains";
}

TEST_F(PlayerVitals, RevivalRefillsTheVitalsAndReturnsToPlay) {
    build();
    pc->healthCurrent = 0;
    pc->energyCurrent = 3;
    frames(1);
    ASSERT_EQ(gm->gameState, State::Lose);
    pc->NewLife();
    // Two frames are 0.05 seconds, short of the delay; the four frames further down bring it to
    // 0.15, past it. The sound and the fade start before the state changes.
    frames(2);
    EXPECT_EQ(gm->gameState, State::Lose) << "not before 0.101 seconds";
    EXPECT_EQ(played("soundRespawn"), 1);
    EXPECT_TRUE(fadeDeath->getComponent<FadeRed>()->on);
    frames(4);
    EXPECT_EQ(gm->gameState, State::Play);
    EXPECT_FLOAT_EQ(pc->healthCurrent, 100);
    EXPECT_FLOAT_EQ(pc->energyCurrent, 100);
    EXPECT_FLOAT_EQ(pc->foodCurrent, 100);
    EXPECT_TRUE(screenGame->activeSelf());
    EXPECT_FALSE(screenLose->activeSelf());
    EXPECT_EQ(engine.time().timeScale, 1);
    EXPECT_TRUE(pc->oneDeathValue());
    EXPECT_EQ(gm->playerInfo.xpCurrency, 0) << "revival is free";

    // A second death is set while the fade still runs. 1.15 seconds after NewLife() the game is
    // still in Play with health below 0; by 3.75 seconds the fade has ended and the loss is
    // handled.
    pc->healthCurrent = -5;
    seconds(1);
    EXPECT_EQ(gm->gameState, State::Play) << "a death inside the fade waits for its end";
    seconds(2.6);
    EXPECT_FALSE(fadeDeath->getComponent<Image>()->enabled());
    EXPECT_EQ(gm->gameState, State::Lose);
    EXPECT_EQ(engine.log().countText("Lose"), 2);
}

// Every kind of hurt goes through one call: it takes the health, flashes the screen red, plays
// its sound and, when it was the last before the loss, names the lose screen's title.
TEST_F(PlayerVitals, EachHurtFlashesAndTheLastOneNamesTheLoss) {
    struct Case {
        HurtCause cause;
        int punches;     // "soundPunch" plays for a strike or a car, not for a bite or hunger
        int foodFlashes;  // the food bar flashes only for hunger
        const char* title;
    };
    const Case cases[] = {
        {HurtCause::Bite, 0, 0, "YOU WERE KILLED"},
        {HurtCause::Strike, 1, 0, "YOU WERE KILLED"},
        {HurtCause::Starving, 0, 3, "YOU STARVED"},
        {HurtCause::Crash, 0, 0, "YOU CRASHED"},
        {HurtCause::Car, 1, 0, "HIT BY A CAR"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(PlayerController::loseTitle(c.cause));
        Text* title = nullptr;
        build([&] {
            title = &object("screenLoseTitle").addComponent<Text>();
            pc->textLoseTitle = title;
        });
        frames(1);
        int punches = played("soundPunch");
        pc->hurt(30, c.cause);
        EXPECT_FLOAT_EQ(pc->healthCurrent, 70);
        EXPECT_TRUE(redFlash->on);
        EXPECT_EQ(played("soundPunch") - punches, c.punches);
        EXPECT_EQ(foodFlash->sas, c.foodFlashes);
        // A bite first: the title names the last hurt, not the first.
        pc->hurt(20, HurtCause::Bite);
        // The bite left 50 health, so 60 more takes it to -10 and this hurt is the fatal one.
        pc->hurt(60, c.cause);
        frames(1);
        EXPECT_EQ(gm->gameState, State::Lose);
        EXPECT_EQ(title->text, c.title);
        clear();
    }
}

TEST_F(PlayerVitals, HealingStopsAtTheMaximumAndARevivalForgetsTheLastHurt) {
    Text* title = nullptr;
    build([&] {
        title = &object("screenLoseTitle").addComponent<Text>();
        pc->textLoseTitle = title;
    });
    frames(1);
    pc->hurt(30, HurtCause::Car);
    // 70 plus 10 stays below the maximum of 100 and is added whole; the next 50 would make 130 and
    // is cut to 100.
    pc->heal(10);
    EXPECT_FLOAT_EQ(pc->healthCurrent, 80);
    pc->heal(50);
    EXPECT_FLOAT_EQ(pc->healthCurrent, 100);
    pc->hurt(100, HurtCause::Car);
    frames(1);
    pc->NewLife();
    seconds(4);
    EXPECT_EQ(pc->lastHurt(), HurtCause::None);
    EXPECT_FLOAT_EQ(pc->healthCurrent, 100);
}

// Lost on a road, the bird comes back beside it; lost anywhere else, where it fell.
TEST_F(PlayerVitals, ARevivalOnARoadPutsTheBirdBesideIt) {
    struct Case { Vec3 fell; bool onRoad; };
    // The pieces lie at x 0, 5, 10 and 15 with z 0. The second fall is between two pieces and 2 to
    // the side, which still counts as on the road; the third is 9 to the side and does not.
    const Case cases[] = {{{5, 0, 0}, true}, {{12, 0, 2}, true}, {{5, 0, 9}, false}};
    for (const Case& c : cases) {
        GameObject* road = nullptr;
        build([&] {
            road = &object("Pieces");
            for (int i = 0; i < 4; ++i) {
                GameObject& piece = object("road" + std::to_string(i));
                piece.transform().setParent(&road->transform(), false);
                piece.transform().setPosition({5.0f * static_cast<float>(i), 0, 0});
            }
            pc->roads = road;
        });
        frames(1);
        body->transform().setPosition(c.fell);
        pc->hurt(100, HurtCause::Car);
        frames(1);
        pc->NewLife();
        seconds(0.2);
        Vec3 at = body->transform().position();
        EXPECT_FALSE(Roadside::onRoad(road, at)) << c.fell.x << "," << c.fell.z;
        // Height is left out of this distance, so a bird put back at another height still passes.
        if (c.onRoad) EXPECT_LT(distance(Vec3{at.x, 0, at.z}, c.fell), 10) << "beside the road, not far away";
        else EXPECT_LT(distance(at, c.fell), 0.1f) << "where it fell";
        clear();
    }
}

TEST_F(PlayerVitals, ASecondRevivalShowsItsFadeAgain) {
    build();
    for (int round = 0; round < 2; ++round) {
        pc->healthCurrent = 0;
        frames(1);
        pc->NewLife();
        // Three frames, 0.075 seconds, stop inside the revival delay, when the overlay already
        // shows. Four seconds later it is switched off, and the second round has to undo that.
        frames(3);
        Image* overlay = fadeDeath->getComponent<Image>();
        EXPECT_TRUE(overlay->enabled()) << round;
        EXPECT_GT(overlay->color.a, 0) << round;
        seconds(4);
        EXPECT_FALSE(overlay->enabled()) << round;
    }
}

TEST_F(PlayerVitals, BelowAQuarterEveryLossPastAWholeNumberFlashesTheHealthBar) {
    build([&] { saved().setInt("healthLvl", 3); });
    struct Case { float health; bool flashes; };
    // healthLvl 3 makes the maximum 400, so the quarter is 100, itself included. The cases run in
    // order, since the health seen before matters: 100 to 99.5 drops to the whole number 99 and
    // flashes, 99.5 to 99.2 stays at 99 and does not, 98.9 drops to 98 and flashes again.
    const Case cases[] = {{101, false}, {100, true}, {99.5f, true}, {99.2f, false}, {98.9f, true}, {120, false}};
    for (const Case& c : cases) {
        healthFlash->sas = 0;
        pc->healthCurrent = c.health;
        frames(1);
        EXPECT_EQ(healthFlash->sas > 0, c.flashes) << c.health;
    }
}

TEST_F(PlayerVitals, VitalsAboveTheirMaximaAreClampedButNotBelowZero) {
    build();
    // Clamping runs outside Play too, where no food tick changes the values in between.
    gm->ChangeState("Pause");
    pc->healthCurrent = 150;
    pc->energyCurrent = 300;
    pc->foodCurrent = -4;
    frames(1);
    EXPECT_FLOAT_EQ(pc->healthCurrent, 100);
    EXPECT_FLOAT_EQ(pc->energyCurrent, 100);
    EXPECT_FLOAT_EQ(pc->foodCurrent, -4);
}

// The parts are handed the controller's fields one by one: with three different maxima, a vital
// tied to another's maximum shows.
TEST_F(PlayerVitals, EachVitalKeepsToItsOwnMaximum) {
    Image* energyBar = nullptr;
    Image* foodBar = nullptr;
    build([&] {
        // A maximum is 100 at level 0 and 100 more for each level: 400 health, 300 energy and 200
        // food. Energy takes its level from agilityLvl.
        saved().setInt("healthLvl", 3);
        saved().setInt("agilityLvl", 2);
        saved().setInt("foodLvl", 1);
        energyBar = &object("barEnergy").addComponent<Image>();
        foodBar = &object("barFood").addComponent<Image>();
        pc->barEnergy = energyBar;
        pc->barFood = foodBar;
    });
    frames(1);
    EXPECT_FLOAT_EQ(pc->healthCurrent, 400) << "filled to its own maximum";
    EXPECT_FLOAT_EQ(pc->energyCurrent, 300);
    EXPECT_FLOAT_EQ(pc->foodCurrent, 200);

    holdOutsidePlay();
    pc->healthCurrent = pc->energyCurrent = pc->foodCurrent = 1000;
    frames(1);
    EXPECT_FLOAT_EQ(pc->healthCurrent, 400) << "clamped to its own maximum";
    EXPECT_FLOAT_EQ(pc->energyCurrent, 300);
    EXPECT_FLOAT_EQ(pc->foodCurrent, 200);

    // The bars should read 100 of 400, 150 of 300 and 50 of 200. With the health's maximum by
    // mistake, energy would read 150 / 400 = 0.375.
    pc->healthCurrent = 100;
    pc->energyCurrent = 150;
    pc->foodCurrent = 50;
    frames(1);
    EXPECT_FLOAT_EQ(barHealth->fillAmount, 0.25f);
    EXPECT_FLOAT_EQ(energyBar->fillAmount, 0.5f);
    EXPECT_FLOAT_EQ(foodBar->fillAmount, 0.25f);

    // Half of 400 is added to the 100 health, giving 300, and 80 energy is spent, taking 150 to
    // 70.
    pc->SpellHeal();
    EXPECT_FLOAT_EQ(pc->healthCurrent, 300) << "half of the health's maximum back";
    EXPECT_FLOAT_EQ(pc->energyCurrent, 70);

    gm->ChangeState("Play");
    // One point short, so that two seconds of refilling have to meet the cap.
    pc->energyCurrent = 299;
    stick(0, 0);
    seconds(2);
    EXPECT_FLOAT_EQ(pc->energyCurrent, 300) << "the resting stick refills up to the energy's maximum";
}

TEST_F(PlayerVitals, TheBarsShowCurrentOverMaximum) {
    build();
    pc->healthCurrent = 25;
    frames(1);
    EXPECT_FLOAT_EQ(barHealth->fillAmount, 0.25f);
}

TEST_F(PlayerVitals, BeingBittenWearsOffAfterTenSeconds) {
    build();
    pc->isAttack = true;
    seconds(9.9);
    EXPECT_TRUE(pc->isAttack);
    seconds(0.2);
    EXPECT_FALSE(pc->isAttack);
}

TEST_F(PlayerVitals, ADamageBoostEndsWhenItsTimerRunsOut) {
    build();
    frames(1);
    // Damage falls back to the default of 10 with the timer: 0.4 seconds into the 0.5 the boost
    // holds, at 0.6 it is over.
    pc->Damage = 30;
    pc->speedTimer = 0.5f;
    seconds(0.4);
    EXPECT_EQ(pc->Damage, 30);
    seconds(0.2);
    EXPECT_EQ(pc->Damage, 10);
}

TEST_F(PlayerVitals, TheFrontSensorIsFlattenedForOneFrameEachSecond) {
    build([&] { front->transform().setLocalScale({2, 3, 4}); });
    int flat = 0;
    for (int i = 0; i < 200; ++i) {
        frames(1);
        // In the other frames the scale set in the build has to be back on every axis; three
        // different values would expose a reset to 1.
        if (front->transform().localScale().z == 0.01f) ++flat;
        else EXPECT_EQ(front->transform().localScale(), Vec3(2, 3, 4));
    }
    EXPECT_EQ(flat, 4) << "five seconds, one flat frame a second";
}

TEST_F(PlayerVitals, ATurboEndsOnRealTimeEvenWhilePaused) {
    build();
    pc->Fly();
    pc->PlayerTurbo();
    ASSERT_TRUE(pc->isTurbo);
    frames(1);
    EXPECT_FLOAT_EQ(pc->runSpeed_multiplier, 1.3f);
    EXPECT_TRUE(turboBottom->activeSelf());
    EXPECT_TRUE(body->getComponent<TrailRenderer>()->emitting);
    // The pause must not hold the turbo. With the frame already run, 2.9 seconds make 2.925 and it
    // is still on; 0.1 more make 3.025 and it has ended, back at the factor 0.7.
    gm->ChangeState("Pause");
    seconds(2.9);
    EXPECT_TRUE(pc->isTurbo);
    seconds(0.1);
    EXPECT_FALSE(pc->isTurbo);
    EXPECT_FLOAT_EQ(pc->runSpeed_multiplier, 0.7f);
    EXPECT_FALSE(turboBottom->activeSelf());
    EXPECT_FALSE(body->getComponent<TrailRenderer>()->emitting);
}

// DOWN [C] once showed on the ground after a landing low down.
TEST_F(PlayerVitals, TheDescendButtonShowsOnlyLowInFlight) {
    build();
    struct Case { PlayerType mode; float height; bool before, after; };
    // A bird in flight at -20 gets the button and at -10 loses it. On the ground it is hidden at
    // either height, even if it was showing before.
    const Case cases[] = {{PlayerType::Bird, -20, false, true}, {PlayerType::Bird, -10, true, false},
                          {PlayerType::Ground, -20, false, false}, {PlayerType::Ground, -20, true, false},
                          {PlayerType::Ground, 0, true, false}};
    gm->ChangeState("Pause");
    for (const Case& c : cases) {
        pc->playerType = c.mode;
        btnDown->setActive(c.before);
        body->transform().setPosition({0, c.height, 0});
        frames(1);
        EXPECT_EQ(btnDown->activeSelf(), c.after) << static_cast<int>(c.mode) << " " << c.height;
    }
}

TEST_F(PlayerVitals, GoldPaysForDewAndNektarOnce) {
    struct Case { bool dew, nektar; int coins; int sounds; };
    const Case cases[] = {{false, false, 0, 0}, {true, false, 50, 1}, {false, true, 75, 1}, {true, true, 125, 2}};
    build([&] {
        GameObject& gold = engine.createHeldObject("bntGold", screenGame);
        gm->bntGold = &gold;
    });
    // Dew pays 50 and nektar 75, each with one sound. The call clears both flags, and with neither
    // set it pays nothing, so the same find cannot pay twice. The gold button is hidden only when
    // something was paid.
    for (const Case& c : cases) {
        gm->playerInfo.xpCurrency = 0;
        gm->bntGold->setActive(true);
        int before = played("soundLvl");
        pc->isDew = c.dew;
        pc->isNektar = c.nektar;
        pc->isNonFood = false;
        pc->AddGold();
        EXPECT_EQ(gm->playerInfo.xpCurrency, c.coins);
        EXPECT_EQ(played("soundLvl") - before, c.sounds);
        EXPECT_TRUE(pc->isNonFood);
        EXPECT_FALSE(pc->isDew || pc->isNektar);
        EXPECT_EQ(gm->bntGold->activeSelf(), c.coins == 0);
    }
}

TEST_F(PlayerVitals, InstanceFindsTheSceneController) {
    build();
    EXPECT_EQ(PlayerController::Instance(engine), pc);
}

}  // namespace
