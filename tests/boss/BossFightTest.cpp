/*
 * Checks the bees and the boss in a small built scene rather than the full game. Tests build the
 * world, add bees through bee() or a boss object by hand, set health or position directly, and
 * step frames to see the outcome. The bees share the bots' states, rewards and contacts, so the
 * cases dwell on what differs for them: the sting, the spawn point of the marked bee and the link
 * to the boss. Tests that loop over cases call clear() before building the next world.
 */
#include <cstdint>

#include "boss/BossFight.h"
#include "boss/BotForBossController.h"
#include "creatures/BotFixture.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"

using namespace bl;
using namespace bl::test;

namespace {

using F = BotForBossController;

// The bots' scene plus "BeeBig" on the bird, which the bees measure to.
struct BossFightBots : BotFixture {
    GameObject* beeBig = nullptr;

    void buildFight() {
        // The world has to exist first, since BeeBig is hung on the body it creates.
        buildWorld();
        beeBig = &engine.createObject("BeeBig", body);
    }

    // A bee: aggressive, health 20, chase radius 10, sting radius 1.5, its stinger half a unit ahead.
    F& bee(Vec3 at, const std::function<void(F&)>& configure = {}, const std::string& name = "BotBee") {
        // The object is held until release(), so the clips, the stinger and whatever configure
        // changes are in place when the bee starts up. Start-up squares the radii, which is why a
        // sting radius of 1.5 set here reads as 2.25 afterwards.
        GameObject& o = engine.createHeldObject(name);
        o.setTag("Animal");
        o.transform().setPosition(at);
        auto& clips = o.addComponent<Animation>();
        for (const char* c : {"Fly", "Atack Fly", "Down", "Die"}) clips.clips.push_back(AnimationClip{c, 1, true, {}});
        o.addComponent<Rigidbody>().useGravity = false;
        GameObject& head = engine.createHeldObject("Stinger", &o);
        head.transform().setLocalPosition({0, 0, 0.5f});
        auto& b = o.addComponent<F>();
        b.head = &head;
        b.distToFollow = 10;
        b.distToAttack = 1.5f;
        b.speedAnimal = 1;
        b.healthMax = 20;
        b.agressive = true;
        b.state = F::AWALK;
        if (configure) configure(b);
        engine.release(o);
        return b;
    }
    static std::string clipOf(const F& b) { return b.getComponent<Animation>()->current(); }
};

TEST_F(BossFightBots, ABeeIsKnownByItsNameAndFlies) {
    buildFight();
    F& b = bee({0, 0, 30});
    EXPECT_EQ(b.botType, F::BEE);
    EXPECT_EQ(clipOf(b), "Fly");
    EXPECT_FLOAT_EQ(b.distToAttack, 2.25f);
    // The name BotSpider does not set a kind, so the one given in configure survives.
    F& spider = bee({0, 0, 40}, [](F& s) { s.botType = F::SPIDER; }, "BotSpider");
    EXPECT_EQ(spider.botType, F::SPIDER);
}

TEST_F(BossFightBots, AStingCostsThreeAndFlashesButLeavesTheBirdUnmarked) {
    buildFight();
    pc->isAttack = false;
    // Turned by 180 degrees, the bee at 0.6 has its stinger half a unit nearer the bird, at 0.1,
    // well inside the radius of 1.5.
    F& b = bee({0, 0, 0.6f}, [](F& s) { s.transform().setEulerAngles({0, 180, 0}); });
    frames(1);
    EXPECT_FLOAT_EQ(pc->healthCurrent, pc->healthMax - 3);
    EXPECT_FALSE(pc->isAttack);
    EXPECT_TRUE(redFlash->on);
    EXPECT_EQ(played("soundBoarAttack"), 1);
    EXPECT_EQ(clipOf(b), "Atack Fly");
}

TEST_F(BossFightBots, AMissedStingCloseByWalksAndAFarBeeRuns) {
    // At 0.9 the squared distance is 0.81, below 2.25 / 2 = 1.125, so the bee walks. At 5 it is
    // 25, above 2.25 * 10 = 22.5, so it runs.
    struct Case { float distance; BotState state; };
    // Squared bite radius 2.25: a miss below half of it walks, beyond ten times it runs.
    const Case cases[] = {{0.9f, F::AWALK}, {5.0f, F::ARUN}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        buildFight();
        // A stinger far behind the bee is out of reach however close the bee is.
        F& b = bee({0, 0, c.distance}, [](F& s) {
            s.state = F::AATTACK;
            s.speedAnimal = 0;
            // Once the bee at 0.9 faces the bird, this stinger sits at 0.9 + 1.5 = 2.4. Squared
            // that is 5.76, past the 2.25 a sting needs.
            s.head->transform().setLocalPosition({0, 0, -1.5f});
        });
        frames(1);
        EXPECT_EQ(b.state, c.state);
        EXPECT_FLOAT_EQ(pc->healthCurrent, pc->healthMax);
        clear();
    }
}

TEST_F(BossFightBots, OnlyTheMarkedBeeSwitchesOffItsSpawnPointWhenItDies) {
    buildFight();
    GameObject& hive = object("Hive");
    GameObject& other = object("OtherHive");
    Rigidbody* queenBody = nullptr;
    F& queen = bee({0, 0, 50}, [&](F& s) { s.isBoss = true; s.SpawnPoint = &hive; });
    F& worker = bee({0, 0, 60}, [&](F& s) { s.SpawnPoint = &other; });
    queenBody = queen.getComponent<Rigidbody>();
    frames(1);
    worker.healthCurrent = 0;
    frames(1);
    EXPECT_TRUE(other.activeSelf());
    // The balance is read after the worker's death, so the 45 coins and 45 experience checked
    // below are the queen's alone. The death sound is counted over both bees and so reaches 2.
    int coins = gm->playerInfo.xpCurrency, xp = gm->playerInfo.XP;
    queen.healthCurrent = 0;
    frames(1);
    EXPECT_TRUE(queen.dead());
    EXPECT_FALSE(hive.activeSelf());
    EXPECT_EQ(gm->playerInfo.xpCurrency, coins + 45);
    EXPECT_EQ(gm->playerInfo.XP, xp + 45);
    EXPECT_EQ(clipOf(queen), "Down");
    EXPECT_TRUE(queenBody->useGravity);
    EXPECT_EQ(played("soundBoarDie"), 2);
}

TEST_F(BossFightBots, ADeadBeeIsOutOfTheBirdsReach) {
    buildFight();
    F& b = bee({0, 0, 50});
    b.gameObject().addComponent<CapsuleCollider>().isTrigger = true;
    frames(1);
    b.healthCurrent = 0;
    frames(1);
    EXPECT_FALSE(b.getComponent<CapsuleCollider>()->enabled()) << "the beak's pecks go to the living bees";
}

TEST_F(BossFightBots, ABeeTouchingDeadForAnimalGoesAfterThreeSecondsAndPaysNothing) {
    buildFight();
    F& b = bee({0, 0, 50});
    // The handle reads as null once the object is destroyed, so it can be asked after the bee
    // itself is gone.
    Ref<GameObject> handle = &b.gameObject();
    auto& wall = object("Pit", "DeadForAnimal").addComponent<BoxCollider>();
    // The contact is reported by hand, without a physics step. The bee is alive at this point, and
    // it is removed between 2.9 and 3.1 seconds later without the coins a kill would pay.
    b.onTriggerEnter(wall);
    int coins = gm->playerInfo.xpCurrency;
    seconds(2.9);
    EXPECT_TRUE(handle.get());
    seconds(0.2);
    EXPECT_FALSE(handle.get());
    EXPECT_EQ(gm->playerInfo.xpCurrency, coins);
}

// As an animal in water: the contact shortens the wait of a bee that already lies dead.
TEST_F(BossFightBots, ADeadBeeTouchingDeadForAnimalGoesThreeSecondsLater) {
    buildFight();
    F& b = bee({0, 0, 50});
    Ref<GameObject> handle = &b.gameObject();
    frames(1);
    b.healthCurrent = 0;
    frames(1);
    ASSERT_TRUE(b.dead());
    b.entered(object("Pit", "DeadForAnimal"));
    seconds(3.1);
    EXPECT_FALSE(handle.get());
}

TEST_F(BossFightBots, CoinsFromABeeStopAtTheTopOfTheBalance) {
    buildFight();
    F& b = bee({0, 0, 50});
    frames(1);
    // Only 10 coins fit below the top, so the 45 for a bee would overflow the int. The balance has
    // to stop at INT32_MAX instead of wrapping to a negative number.
    gm->playerInfo.xpCurrency = INT32_MAX - 10;
    b.healthCurrent = 0;
    frames(1);
    EXPECT_EQ(gm->playerInfo.xpCurrency, INT32_MAX);
}

TEST_F(BossFightBots, TheFightIsWonOnceTheBossIsDownAndTheQueenDead) {
    buildFight();
    F& queen = bee({0, 0, 50}, [](F& s) { s.isBoss = true; });
    GameObject& boss = object("PigeonZillaBoss");
    auto& fight = boss.addComponent<BossFight>();
    fight.markedBee = &queen;
    frames(1);
    // Taking the boss's full health is not enough by itself: the fight looks at markedBee too and
    // stays in Play until the queen has died.
    fight.takeDamage(fight.healthMax);
    frames(1);
    EXPECT_EQ(gm->gameState, GameManager::GameState::Play) << "the queen still lives";
    queen.healthCurrent = 0;
    frames(2);
    EXPECT_EQ(gm->gameState, GameManager::GameState::Win);
    EXPECT_EQ(played("soundWin"), 1);
}

// The boss strikes a bird beside it every four seconds, not one above it or far off, and not
// once its own health is gone.
TEST_F(BossFightBots, TheBossStrikesABirdInItsReach) {
    struct Case { Vec3 boss; bool worn; float lost; };
    const Case cases[] = {{{0, 0, 3}, false, 4}, {{0, -4, 3}, false, 0}, {{0, 0, 5}, false, 0}, {{0, 0, 3}, true, 0}};
    for (const Case& c : cases) {
        buildFight();
        object("soundPunch").addComponent<AudioSource>();
        GameObject& boss = object("PigeonZillaBoss");
        boss.transform().setPosition(c.boss);
        auto& fight = boss.addComponent<BossFight>();
        frames(1);
        if (c.worn) fight.takeDamage(fight.healthMax);
        int punches = played("soundPunch");
        // Two strikes fall within 8.1 seconds at one every four seconds. Each takes 2 health,
        // which makes the 4 expected for the bird in reach.
        seconds(8.1);
        EXPECT_FLOAT_EQ(pc->healthMax - pc->healthCurrent, c.lost) << c.boss.y << " " << c.boss.z << " " << c.worn;
        EXPECT_EQ(played("soundPunch") - punches, c.lost > 0 ? 2 : 0);
        clear();
    }
}

// A radar of 10 with the queen and seven bots: the fight keeps 5 for the hive, so three calm bots
// out of the bird's sight leave, the farthest first; a dog, an angry bot and one in sight stay.
TEST_F(BossFightBots, TheFightClearsRoomForItsBeesAndKeepsItWhileTheHiveIsOpen) {
    // The queen and seven bots make 8, and 5 more places are wanted out of 10, so 8 + 5 - 10 = 3
    // have to go. Those are the foxes at 110, 100 and 90; the dog at 105 and the boar at 115 are
    // spared although they are farther off than some that leave.
    buildFight();
    markers(10);
    GameObject& hive = object("Hive");
    F& queen = bee({0, 0, 50}, [&](F& s) { s.isBoss = true; s.SpawnPoint = &hive; });
    std::vector<Ref<GameObject>> bots;
    for (float z : {110.0f, 100.0f, 90.0f, 75.0f, 60.0f}) bots.emplace_back(&bot("BotFox", {0, 0, z}).gameObject());
    Ref<GameObject> dog = &bot("Dog", {0, 0, 105}).gameObject();
    Ref<GameObject> angry = &bot("BotBoar", {0, 0, 115}, [](BotController& b) { b.agressive = true; }).gameObject();
    GameObject& boss = object("PigeonZillaBoss");
    auto& fight = boss.addComponent<BossFight>();
    fight.markedBee = &queen;
    fight.beeRoom = 5;
    frames(1);
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(bots[i].get()) << i;
    EXPECT_TRUE(bots[3].get() && bots[4].get() && dog.get() && angry.get());
    EXPECT_EQ(AnimalCap::roomOthersKeep(engine, *body), 5);
    EXPECT_EQ(AnimalCap::roomOthersKeep(engine, hive), 0) << "the hive's bees use the room";
    // The marked bee's death switches off its spawn point, and with the hive closed the five
    // places are given back to the other spawners.
    queen.healthCurrent = 0;
    frames(1);
    EXPECT_EQ(AnimalCap::roomOthersKeep(engine, *body), 0) << "a closed hive keeps nothing";
}

}  // namespace
