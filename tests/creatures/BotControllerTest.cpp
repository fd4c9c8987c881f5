/*
 * Pins down how a bot lives from creation to removal: its kind and clips, wandering, chasing and
 * biting, death with its rewards, and what contacts do to it. Each test builds a small world with
 * the bird at the origin, creates bots through bot(), whose callback sets fields before start-up,
 * and steps frames. Many cases put a value just inside and just outside a limit, so a changed
 * threshold or a swapped comparison shows up. Contacts are mostly reported by calling entered() or
 * stayed() directly, while one test goes through the physics.
 */
#include <cmath>
#include <cstdint>

#include "creatures/BotFixture.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"

using namespace bl;
using namespace bl::test;

namespace {

using B = BotController;

// Records the dog missions' events.
struct DogListener {
    int calls = 0;
    TaskType type = TaskType::None;
    int count = 0;
    bool Progress(TaskType t, int c) {
        ++calls;
        type = t;
        count = c;
        return true;
    }
};

// Gives the smaller angle between two headings, so that 350 and 10 are 20 apart and not 340.
// Headings that should be equal can read as 0 and as just under 360, which a plain difference
// would take for a full turn.
float yawDelta(float a, float b) {
    float d = std::fmod(std::fabs(a - b), 360.0f);
    return std::min(d, 360.0f - d);
}

// The empty fixtures only give the tests their suite names, as TEST_F uses the type's name for the
// suite; the set-up is the same for all of them.
struct BotCreation : BotFixture {};
struct BotWandering : BotFixture {};
struct BotChase : BotFixture {};
struct BotDeath : BotFixture {};
struct BotRemoval : BotFixture {};
struct BotContacts : BotFixture {};

// --- creation and activation ---------------------------------------------------------------------

TEST_F(BotCreation, CreationSquaresTheRadiiFillsTheHealthAndSetsTheDeathTimer) {
    buildWorld();
    B& b = bot("BotFox", {0, 0, 50}, [](B& c) {
        c.distToFollow = 12;
        c.distToAttack = 1.5f;
        c.healthMax = 80;
        // Start-up overwrites the current health with healthMax, so this 3 must not survive. The
        // radii are squared in the same step: 12 becomes 144 and 1.5 becomes 2.25, ready to
        // compare with squared distances.
        c.healthCurrent = 3;
    });
    EXPECT_FLOAT_EQ(b.distToFollow, 144);
    EXPECT_FLOAT_EQ(b.distToAttack, 2.25f);
    EXPECT_FLOAT_EQ(b.healthCurrent, 80);
    EXPECT_FLOAT_EQ(b.dedtimerValue(), 30);
    EXPECT_FALSE(b.isded);
}

TEST_F(BotCreation, TheKindComesFromTheNameWithOrWithoutTheCloneSuffix) {
    struct Case { const char* name; BotKind kind; };
    // The field is preset to 42, so a name that is not recognised can be seen to leave it alone.
    // The match is exact and respects case, and one (Clone) at the end is dropped: Dog(Clone) is a
    // dog, while Dog(Clone)(Clone) and dog are not.
    const BotKind unset = static_cast<BotKind>(42);
    const Case cases[] = {{"BotRat", B::RAT},           {"BotRabbit(Clone)", B::RABBIT}, {"BotAlcatraz", B::ALCATRAZ},
                          {"BotStag(Clone)", B::STAG},  {"BotMagpie", B::MAGPIE},        {"BotRaven(Clone)", B::RAVEN},
                          {"BotFox", B::FOX},           {"BotBoar(Clone)", B::BOAR},     {"Dog(Clone)", B::DOG},
                          {"botHuman", B::HUMAN},       {"botMan", unset},               {"BotFoxy", unset},
                          {"Dog(Clone)(Clone)", unset}, {"dog", unset},                  {"(Clone)", unset}};
    buildWorld();
    for (const Case& c : cases) {
        B& b = bot(c.name, {0, 0, 50}, [&](B& d) { d.botType = unset; });
        EXPECT_EQ(b.botType, c.kind) << c.name;
    }
}

TEST_F(BotCreation, ActivationWalksAndShowsTheKindsMovingClip) {
    struct Case { const char* name; const char* clip; };
    const Case cases[] = {{"BotRabbit", "run"}, {"BotFox", "run"},  {"BotStag", "walk"}, {"BotBoar", "walk"},
                          {"Dog", "walk"},      {"BotRat", ""},     {"BotMagpie", ""},   {"botHuman", ""}};
    buildWorld();
    for (const Case& c : cases) {
        // Starting from AATTACK shows that activation itself puts the bot into AWALK. The clip is
        // chosen separately: a rabbit shows run here, although clipFor gives hop for its walk.
        B& b = bot(c.name, {0, 0, 50}, [](B& d) { d.state = B::AATTACK; });
        EXPECT_EQ(b.state, B::AWALK) << c.name;
        EXPECT_EQ(clipOf(b), c.clip) << c.name << ": the rabbit and the fox run although they walk";
    }
    B& human = bot("botHuman", {0, 0, 50});
    EXPECT_FLOAT_EQ(human.getComponent<Animator>()->speed, 0.5f);
    // The state is changed while the object is off, so only the second activation can bring AWALK
    // back.
    human.gameObject().setActive(false);
    human.state = B::ARUN;
    human.gameObject().setActive(true);
    EXPECT_EQ(human.state, B::AWALK) << "each activation walks again";
}

// The clip table needs no scene, so this is a plain test. Kinds with empty strings have no clip
// for a state, and numbers that are not among the three states have to give an empty string as
// well.
TEST(BotClips, EachKindPlaysItsClipForEachState) {
    struct Case { BotKind kind; const char* run; const char* walk; const char* attack; };
    const Case cases[] = {{B::RABBIT, "run", "hop", "hop"},       {B::STAG, "run", "walk", "hornAttack2"},
                          {B::FOX, "run", "walk", "bite"},        {B::BOAR, "run", "walk", "attack1"},
                          {B::DOG, "run", "walk", "attack"},      {B::RAT, "", "", ""},
                          {B::ALCATRAZ, "", "", ""},              {B::MAGPIE, "", "", ""},
                          {B::RAVEN, "", "", ""},                 {B::HUMAN, "", "", ""}};
    for (const Case& c : cases) {
        const int kind = static_cast<int>(c.kind);
        EXPECT_EQ(B::clipFor(c.kind, B::ARUN), c.run) << kind;
        EXPECT_EQ(B::clipFor(c.kind, B::AWALK), c.walk) << kind;
        EXPECT_EQ(B::clipFor(c.kind, B::AATTACK), c.attack) << kind;
        for (int notAState : {0, 3, 4, 5, 6, 8})
            EXPECT_EQ(B::clipFor(c.kind, static_cast<BotState>(notAState)), "") << kind;
    }
}

// --- wandering -----------------------------------------------------------------------------------

TEST_F(BotWandering, ABotMovesAlongItsHeadingAtItsStatesSpeed) {
    struct Case { BotState state; bool moveback; float unitsPerSecond; };
    // Speed 2: walking is 3 times it, running 5 times; an attacking bot stands.
    const Case cases[] = {{B::AWALK, false, 6}, {B::ARUN, false, 10}, {B::AWALK, true, -6}, {B::AATTACK, false, 0}};
    for (const Case& c : cases) {
        buildWorld();
        B& b = bot("BotRat", {0, 0, 50}, [&](B& d) {
            d.speedAnimal = 2;
            d.moveback = c.moveback;
        }, "Animal", 90);
        // The state is set after creation because activation would put it back to AWALK.
        b.state = c.state;
        // The first frame has no speed to move with yet, so it is left out of the measured path.
        // With speed 2, a walk then covers 2 * 3 = 6 units a second along the heading of 90
        // degrees, which is the x axis.
        frames(1);
        EXPECT_FLOAT_EQ(b.runSpeedValue(), 2) << "the speed is taken at the end of the first frame";
        Vec3 start = b.transform().position();
        frames(4);
        Vec3 moved = b.transform().position() - start;
        EXPECT_NEAR(moved.x, c.unitsPerSecond * 4 * kDt, 1e-4) << static_cast<int>(c.state) << " " << c.moveback;
        EXPECT_NEAR(moved.z, 0, 1e-4);
        EXPECT_NEAR(yawOf(b), 90, 1e-3) << "nothing turns a wandering bot";
        clear();
    }
}

TEST_F(BotWandering, TheWanderRollRunsEveryTwelfthFrameAndOnlyOneAndTwoChangeTheState) {
    buildWorld();
    // The bot walks for 6000 frames and would be removed on straying more than 120 units away;
    // iNeed keeps it in the world.
    B& b = bot("BotRat", {0, 0, 50}, [](B& d) { d.iNeed = true; });
    // Rolls run from 1 to 79 and index this array directly, so the range is asserted before a roll
    // is counted. 6000 frames give 500 rolls, about six for each number if they are evenly spread.
    int seen[80] = {};
    int lastRoll = b.tmp_sValue();
    for (int i = 0; i < 6000; ++i) {
        BotState before = b.state;
        frames(1);
        long long frame = engine.time().frameCount;
        int roll = b.tmp_sValue();
        // Between rolls both the number and the state have to stand still, so a change on any
        // other frame fails at once with its frame number.
        if (frame % 12 != 0) {
            ASSERT_EQ(roll, lastRoll) << "frame " << frame;
            ASSERT_EQ(b.state, before) << "frame " << frame;
            continue;
        }
        ASSERT_GE(roll, 1);
        ASSERT_LE(roll, 79);
        ++seen[roll];
        // A 1 makes the bot run and a 2 makes it walk; the other 77 numbers keep the state it had.
        BotState expected = roll == 1 ? B::ARUN : roll == 2 ? B::AWALK : before;
        ASSERT_EQ(b.state, expected) << "roll " << roll;
        lastRoll = roll;
    }
    EXPECT_GT(seen[1], 0);
    EXPECT_GT(seen[2], 0);
    EXPECT_GT(seen[79], 0) << "79 is a possible roll";
}

TEST_F(BotWandering, NothingHappensOutsidePlay) {
    buildWorld();
    B& b = bot("BotRat", {0, 0, 50}, {}, "Animal", 90);
    frames(1);
    holdOutsidePlay();
    Vec3 at = b.transform().position();
    // Health of zero would kill the bot in Play. Outside Play neither the death nor the walk may
    // go forward.
    b.healthCurrent = 0;
    frames(40);
    EXPECT_EQ(b.transform().position(), at);
    EXPECT_FALSE(b.isded);
}

// --- chase and bite ------------------------------------------------------------------------------

TEST_F(BotChase, ACalmBotAtFullHealthNeverChasesButOnePointOfDamageMakesItBite) {
    buildWorld();
    // Without speed the fox stays at 1.2, within biting distance, so only its temper decides
    // whether it bites.
    B& b = bot("BotFox", {0, 0, 1.2f}, [](B& d) { d.speedAnimal = 0; });
    seconds(2);
    EXPECT_FLOAT_EQ(pc->healthCurrent, 100);
    EXPECT_FALSE(b.agressive);
    // A bot turns aggressive when its health is below healthMax, so a single point is enough. The
    // bite follows in the same frame and takes 2 from 100.
    b.healthCurrent -= 1;
    frames(1);
    EXPECT_TRUE(b.agressive);
    EXPECT_FLOAT_EQ(pc->healthCurrent, 98);
}

// Both limits are strict. At 9.9 ahead the square is 98.01 and the fox chases, but 1.5 of height
// adds 2.25 and makes 100.26, which is too far. A height difference of 1.6 stops the chase whether
// the bot is below or above the bird.
TEST_F(BotChase, TheChaseNeedsTheSquaredRadiusAndAHeightDifferenceBelowOnePointSix) {
    struct Case { float ahead; float below; bool chases; };
    // Chase radius 10: the squared 3D distance must stay below 100.
    const Case cases[] = {{9.9f, 0, true},  {10, 0, false},     {5, 1.59f, true}, {5, 1.6f, false},
                          {5, -1.6f, false}, {9.9f, 1.5f, false}, {0, 1.0f, true}};
    for (const Case& c : cases) {
        buildWorld();
        B& b = bot("BotFox", {0, -c.below, c.ahead}, [](B& d) { d.agressive = true; }, "Animal", 90);
        frames(1);
        // Facing the bird at the origin means a heading of 180; a bot right below it keeps its own.
        float expected = c.chases && c.ahead > 0 ? 180 : 90;
        EXPECT_NEAR(yawOf(b), expected, 1e-3) << c.ahead << " " << c.below;
        // Among the chasing cases only the bot right below the bird is near enough to bite, so
        // isAttack is set there alone.
        EXPECT_EQ(pc->isAttack, c.chases && c.ahead < 1.5f) << c.ahead << " " << c.below;
        clear();
    }
}

TEST_F(BotChase, BitesComeEveryOneAndAHalfSecondsForTwoHealthWithTheKindsSound) {
    buildWorld();
    B& b = bot("BotFox", {0, 0, 1.2f}, [](B& d) { d.agressive = true; });
    frames(1);
    EXPECT_FLOAT_EQ(pc->healthCurrent, 98) << "the first bite check is on the first chasing frame";
    EXPECT_TRUE(pc->isAttack);
    EXPECT_TRUE(redFlash->on);
    EXPECT_EQ(played("soundFoxAttack"), 1);
    EXPECT_EQ(b.state, B::AATTACK);
    EXPECT_EQ(clipOf(b), "bite");
    // The first bite falls on frame one, so 1.4 seconds more stay short of the second. Another 2.6
    // end at about 4 seconds, after the bites at 1.5 and 3 but before the one at 4.5: 100 - 3 * 2
    // = 94.
    seconds(1.4);
    EXPECT_FLOAT_EQ(pc->healthCurrent, 98);
    seconds(2.6);
    EXPECT_FLOAT_EQ(pc->healthCurrent, 94) << "bites at 0, 1.5 and 3 seconds";
    EXPECT_EQ(played("soundFoxAttack"), 3);
}

TEST_F(BotChase, TheBiteReachIsMeasuredFromTheHead) {
    struct Case { float headAhead; bool bites; };
    // Bite radius 1.5: squared 2.25, from the head to the bird.
    const Case cases[] = {{1.49f, true}, {1.5f, false}, {-1.49f, true}, {3, false}};
    for (const Case& c : cases) {
        buildWorld();
        // The head is an object of its own and not a child of the bot, so its place can vary while
        // the boar starts at 1 in each case. At 1.49 the square is 2.2201 and the bite lands; at
        // 1.5 it is exactly 2.25 and misses.
        GameObject& head = object("FarHead");
        head.transform().setPosition({0, 0, c.headAhead});
        B& b = bot("BotBoar", {0, 0, 1}, [&](B& d) {
            d.agressive = true;
            d.head = &head;
        });
        int sounds = played("soundBoarAttack");
        frames(1);
        EXPECT_FLOAT_EQ(pc->healthCurrent, c.bites ? 98 : 100) << c.headAhead;
        EXPECT_EQ(played("soundBoarAttack") - sounds, c.bites ? 1 : 0) << c.headAhead;
        EXPECT_EQ(b.timeAttackValue(), 1.5f) << "the check waits 1.5 seconds whether it bit or not";
        clear();
    }
}

// The limits are 2.25 * 0.75 = 1.6875 and 2.25 * 2 = 4.5 against the squared distance. At 1.2 it
// is 1.44, which slows the dog to 0.25; at 2.1 it is 4.41 and the dog walks; at 2.2 it is 4.84 and
// it runs.
TEST_F(BotChase, ANearChaserStandsAndAttacksAndAFarOneRunsAtEachBiteCheck) {
    struct Case { float ahead; bool headInReach; BotState state; float runSpeed; };
    // Squared bite radius 2.25: attack below 0.75 of it, run beyond twice it; short of that a
    // bite that reaches bites and stays, and one that misses walks on to the bird.
    const Case cases[] = {{1.2f, false, B::AWALK, 0.25f}, {1.5f, true, B::AATTACK, 1}, {1.5f, false, B::AWALK, 1},
                          {2.1f, false, B::AWALK, 1},     {2.2f, false, B::ARUN, 1}};
    for (const Case& c : cases) {
        buildWorld();
        GameObject& head = object("Head");
        // A head at 1 is within the bite radius of the bird at the origin, one at 40 is not. The
        // dog's own distance stays the same, which separates a bite that lands from one that
        // misses.
        head.transform().setPosition({0, 0, c.headInReach ? 1.0f : 40.0f});
        B& b = bot("Dog", {0, 0, c.ahead}, [&](B& d) {
            d.agressive = true;
            d.head = &head;
        });
        frames(1);
        EXPECT_EQ(b.state, c.state) << c.ahead << " " << c.headInReach;
        EXPECT_FLOAT_EQ(b.runSpeedValue(), c.runSpeed) << c.ahead;
        clear();
    }
}

TEST_F(BotChase, AFacingBackwardsBotTurnsItsBackToThePlayerAndRunsBackwards) {
    buildWorld();
    B& b = bot("Dog", {0, 0, 8}, [](B& d) {
        d.agressive = true;
        d.moveback = true;
    }, "Animal", 90);
    frames(1);
    // Facing the bird from z 8 is a heading of 180, and moveback adds another 180, which comes
    // round to 0. The squared distance of 64 is past the running limit, so the dog runs.
    EXPECT_NEAR(yawDelta(yawOf(b), 0), 0, 1e-3) << "facing the bird at the origin plus 180";
    EXPECT_EQ(b.state, B::ARUN);
    float z = b.transform().position().z;
    frames(2);
    EXPECT_LT(b.transform().position().z, z) << "it closes in by moving against its forward axis";
}

TEST_F(BotChase, TheDogsBiteLogsBeforeItsSound) {
    buildWorld();
    bot("Dog", {0, 0, 1.2f}, [](B& d) { d.agressive = true; });
    frames(1);
    EXPECT_EQ(engine.log().countText("enterSOUND"), 1);
    EXPECT_EQ(played("soundBearAttack"), 1);
}

// --- death ---------------------------------------------------------------------------------------

TEST_F(BotDeath, DeathPaysTheKindsRewards) {
    struct Case { const char* name; int xp, coins, stag, fox, wofs; const char* clip; const char* sound; };
    const Case cases[] = {
        {"BotRat", 0, 0, 0, 0, 0, "death", ""},     {"BotRabbit", 0, 0, 0, 0, 0, "death", ""},
        {"BotAlcatraz", 0, 0, 0, 0, 0, "death", ""}, {"BotMagpie", 0, 0, 0, 0, 0, "death", ""},
        {"BotRaven", 0, 0, 0, 0, 0, "death", ""},   {"BotStag", 40, 40, 1, 0, 0, "death", "soundSnakeDie"},
        {"BotFox", 35, 35, 0, 1, 0, "death", "soundFoxDie"},
        {"BotBoar", 45, 45, 0, 0, 0, "death", "soundBoarDie"},
        {"botHuman", 50, 50, 0, 0, 1, "death", ""}, {"Dog", 0, 300, 0, 0, 0, "death", ""}};
    for (const Case& c : cases) {
        buildWorld();
        B& b = bot(c.name, {0, 0, 50});
        frames(1);
        // Rewards are measured as gains over these values, taken while the bot is still alive.
        int xp = gm->playerInfo.XP, coins = gm->playerInfo.xpCurrency;
        b.healthCurrent = 0;
        // Three frames are stepped although one is enough to die, so a reward paid again on a
        // later frame would show.
        frames(3);
        EXPECT_TRUE(b.isded) << c.name;
        EXPECT_EQ(gm->playerInfo.XP - xp, c.xp) << c.name;
        EXPECT_EQ(gm->playerInfo.xpCurrency - coins, c.coins) << c.name;
        EXPECT_EQ(pc->currentStag, c.stag) << c.name;
        EXPECT_EQ(pc->currentFox, c.fox) << c.name;
        EXPECT_EQ(pc->currentWofs, c.wofs) << c.name;
        EXPECT_EQ(clipOf(b), c.clip) << c.name;
        if (*c.sound) {
            EXPECT_EQ(played(c.sound), 1) << c.name << ": each kind dies once";
        }
        clear();
    }
}

TEST_F(BotDeath, ADeadDogRaisesTheDogMissionOnceAndGoesTwoSecondsLater) {
    buildWorld();
    DogListener listener;
    // The listener subscribes before the dog dies, because the event is raised in the frame of the
    // death.
    B::KillDogMission(engine).subscribe(&listener, &DogListener::Progress);
    B& dog = bot("Dog", {0, 0, 50});
    Ref<GameObject> held = &dog.gameObject();
    frames(1);
    // Health below zero counts as dead just like zero.
    dog.healthCurrent = -5;
    frames(1);
    EXPECT_EQ(listener.calls, 1);
    EXPECT_EQ(listener.type, TaskType::Kill_Dog);
    EXPECT_EQ(listener.count, 1);
    // A dead dog goes after 2 seconds, not the 30 of other bots. The count is checked again at the
    // end, since lying there must not raise the mission a second time.
    seconds(1.9);
    EXPECT_TRUE(held);
    seconds(0.2);
    EXPECT_FALSE(held);
    EXPECT_EQ(listener.calls, 1);
}

TEST_F(BotDeath, ADogDiesQuietlyWhenNoMissionListens) {
    buildWorld();
    B& dog = bot("Dog", {0, 0, 50});
    frames(1);
    dog.healthCurrent = 0;
    frames(1);
    EXPECT_TRUE(dog.isded);
    EXPECT_EQ(gm->playerInfo.xpCurrency, 300);
}

// The same rule as the boss fight's bees: pecks at a body would miss the living animal beside it.
TEST_F(BotDeath, ADeadAnimalIsOutOfTheBirdsReach) {
    buildWorld();
    B& fox = bot("BotFox", {0, 0, 50});
    fox.gameObject().addComponent<CapsuleCollider>().isTrigger = true;
    frames(1);
    fox.healthCurrent = 0;
    frames(1);
    EXPECT_FALSE(fox.getComponent<CapsuleCollider>()->enabled());
}

TEST_F(BotDeath, CoinsFromAKillStopAtTheTopOfTheBalance) {
    buildWorld();
    B& dog = bot("Dog", {0, 0, 50});
    frames(1);
    // The dog's 300 coins would pass the top by 200, so the sum has to stop at INT32_MAX and not
    // wrap round.
    gm->playerInfo.xpCurrency = INT32_MAX - 100;
    dog.healthCurrent = 0;
    frames(1);
    EXPECT_EQ(gm->playerInfo.xpCurrency, INT32_MAX);
}

TEST_F(BotDeath, ACompBotAtZeroHealthDoesNothingAtAll) {
    buildWorld();
    B& b = bot("BotFox", {0, 0, 200}, {}, "Comp", 90);
    frames(2);
    b.healthCurrent = 0;
    Vec3 at = b.transform().position();
    Ref<GameObject> held = &b.gameObject();
    // This outlasts the 30 seconds of the death timer, and at 200 units the bot is also past the
    // distance at which an animal is removed. The tag Comp exempts it from both.
    seconds(35);
    EXPECT_TRUE(held);
    EXPECT_FALSE(b.isded);
    EXPECT_EQ(b.transform().position(), at);
    EXPECT_EQ(gm->playerInfo.XP, 0);
}

// --- removal -------------------------------------------------------------------------------------

TEST_F(BotRemoval, AnAnimalStrayingOver120UnitsSidewaysOrFoodBeyondTheSquared9000IsRemoved) {
    // Animals are measured sideways only: 119.5 with 60 of height stays, while 85 by 85 is about
    // 120.2 and goes. Food is measured in all three axes against 9000: 94.8 gives 8987.04 and
    // stays, 94.9 gives 9006.01 and goes, straight up too. iNeed keeps either kind, and an
    // untagged bot has no limit.
    struct Case { const char* tag; Vec3 at; bool iNeed; bool removed; };
    const Case cases[] = {{"Animal", {0, 0, 120.5f}, false, true}, {"Animal", {0, 0, 119.5f}, false, false},
                          {"Animal", {0, 0, 120.5f}, true, false},  {"Animal", {0, 60, 119.5f}, false, false},
                          {"Animal", {85, 0, 85}, false, true},     {"food", {0, 0, 94.8f}, false, false},
                          {"food", {0, 0, 94.9f}, true, false},     {"food", {0, 0, 94.9f}, false, true},
                          {"food", {0, 94.9f, 0}, false, true},     {"Untagged", {0, 0, 500}, false, false}};
    for (const Case& c : cases) {
        buildWorld();
        B& b = bot("BotRat", c.at, [&](B& d) { d.iNeed = c.iNeed; }, c.tag);
        b.state = B::AATTACK;  // standing still
        Ref<GameObject> held = &b.gameObject();
        frames(2);
        EXPECT_EQ(!held, c.removed) << c.tag << " " << c.at.x << " " << c.at.y << " " << c.at.z;
        clear();
    }
}

TEST_F(BotRemoval, ADeadBotLiesThirtySecondsOfPlayBeforeItGoes) {
    buildWorld();
    B& b = bot("BotRat", {0, 0, 50});
    Ref<GameObject> held = &b.gameObject();
    frames(1);
    b.healthCurrent = 0;
    frames(1);
    seconds(29.8);
    EXPECT_TRUE(held);
    // Ten seconds outside Play must not count. With 29.8 used before the pause, the 0.3 after it
    // reach 30.1 and the bot goes.
    holdOutsidePlay();
    seconds(10);
    EXPECT_TRUE(held) << "the death timer stands still outside Play";
    gm->gameState = GameManager::GameState::Play;
    seconds(0.3);
    EXPECT_FALSE(held);
}

// --- contacts ------------------------------------------------------------------------------------

TEST_F(BotContacts, ABorderTurnsTheBotAroundAndCalmsItAtItsCurrentHealth) {
    buildWorld();
    GameObject& border = object("Border", "BotBorder");
    B& b = bot("BotFox", {0, 0, 50}, {}, "Animal", 30);
    // A health of 35 under the maximum of 50 is what makes the fox aggressive on the next frame.
    b.healthCurrent = 35;
    frames(1);
    ASSERT_TRUE(b.agressive);
    b.entered(border);
    EXPECT_NEAR(yawOf(b), 210, 1e-3);
    EXPECT_FALSE(b.agressive);
    // The border calms the fox by lowering its maximum to the health it has. Leaving healthMax at
    // 50 would make it aggressive again one frame later; now it takes a new wound, 34 against 35.
    EXPECT_FLOAT_EQ(b.healthMax, 35);
    frames(1);
    EXPECT_FALSE(b.agressive) << "calm until hurt again";
    b.healthCurrent -= 1;
    frames(1);
    EXPECT_TRUE(b.agressive);
}

TEST_F(BotContacts, FoodIgnoresBorders) {
    buildWorld();
    GameObject& border = object("Border", "BotBorder");
    B& food = bot("Seed", {0, 0, 5}, {}, "food", 30);
    food.healthCurrent = 20;
    food.entered(border);
    EXPECT_NEAR(yawOf(food), 30, 1e-3);
    // Neither the heading nor the maximum of 50 may change, so the border did nothing to it.
    EXPECT_FLOAT_EQ(food.healthMax, 50);
}

TEST_F(BotContacts, WaterRemovesTheBotOneSecondLaterWithNoReward) {
    buildWorld();
    GameObject& lake = object("Lake", "water");
    B& fox = bot("BotFox", {0, 0, 50}, {}, "Animal", 30);
    Ref<GameObject> held = &fox.gameObject();
    frames(1);
    fox.entered(lake);
    EXPECT_NEAR(yawOf(fox), 210, 1e-3);
    // Water marks the fox dead directly, so the usual death with its clip, coins and experience is
    // passed over, and the removal comes after one second instead of thirty.
    EXPECT_TRUE(fox.isded);
    seconds(0.9);
    EXPECT_TRUE(held);
    EXPECT_EQ(clipOf(fox), "run") << "no death clip";
    seconds(0.2);
    EXPECT_FALSE(held);
    EXPECT_EQ(gm->playerInfo.XP, 0);
    EXPECT_EQ(gm->playerInfo.xpCurrency, 0);
    EXPECT_EQ(pc->currentFox, 0);
}

TEST_F(BotContacts, ABodyWalkingIntoATriggerHearsOfIt) {
    buildWorld();
    GameObject& lake = object("Lake", "water");
    // The box is 2 deep around z 52, so its near face is at 51, one unit ahead of the fox, which
    // walks along z from 50.
    lake.transform().setPosition({0, 0, 52});
    auto& box = lake.addComponent<BoxCollider>();
    box.isTrigger = true;
    box.size = {10, 2, 2};
    B& fox = bot("BotFox", {0, 0, 50}, {}, "Animal", 0);
    auto& rb = fox.gameObject().addComponent<Rigidbody>();
    // Gravity is off because there is no ground here to hold the fox at the height of the water
    // box.
    rb.useGravity = false;
    fox.gameObject().addComponent<CapsuleCollider>().center = {0, 1, 0};
    seconds(1);
    EXPECT_TRUE(fox.isded) << "it walked into the water, which the contact report told it";
}

// --- the player's attacks ------------------------------------------------------------------------

TEST_F(BotContacts, ThePlayersAttacksTakeTheirDamageFromTheBotInReach) {
    struct Case { const char* attack; float damage; };
    // Damage 10 with a factor of 1.5; the swipe and the back attack hit twice as hard.
    const Case cases[] = {{"peck", 15}, {"swipe", 30}, {"back", 30}};
    for (const Case& c : cases) {
        buildWorld();
        B& b = bot("BotFox", {0, 0, 50});
        frames(1);
        // The peck takes 10 * 1.5 = 15 and leaves 35 of 50; the swipe and the back attack take 10
        // * 1.5 * 2 = 30 and leave 20.
        pc->dmg_multiplier = 1.5f;
        std::string attack = c.attack;
        int punches = played("soundPunch");
        (attack == "back" ? back : front)->stayed(b.gameObject());
        // The contact has to be reported before the attack, since the attack works on what its
        // trigger last reported. The back attack uses the back trigger, the other two the front
        // one.
        if (attack == "peck") pc->PlayerAttack();
        if (attack == "swipe") pc->SpellSwipe();
        if (attack == "back") pc->SpellBeckAttack();
        EXPECT_FLOAT_EQ(b.healthCurrent, 50 - c.damage) << c.attack;
        EXPECT_EQ(played("soundPunch") - punches, 1) << c.attack;
        clear();
    }
}

TEST_F(BotContacts, AnAnimalWithoutABotTakesNoDamage) {
    buildWorld();
    // The rock has the Animal tag but no bot component, so there is no health to take. The attack
    // must cope with that and still play its punch.
    GameObject& rock = object("StuffedFox", "Animal");
    front->stayed(rock);
    pc->PlayerAttack();
    EXPECT_EQ(played("soundPunch"), 1);
}

}  // namespace
