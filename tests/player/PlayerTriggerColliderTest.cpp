/*
 * Drives the bird's trigger sensors by hand and checks what touching, staying near and leaving an
 * object does to coins, energy, the remembered object and the mission events. A test calls ready()
 * first, which builds the scene, runs one frame and subscribes the probe; then entered(), stayed()
 * and left() play the contact reports, and frames() lets the per-frame code react. The front and
 * back sensors count targets separately but raise the same events, so one probe hears both.
 */
#include <string>
#include <vector>

#include "platform/physics/SphereCollider.h"
#include "player/AttackTarget.h"
#include "player/BirdFixture.h"

using namespace bl;
using namespace bl::test;

namespace {

// Records the order of the mission events it hears.
struct MissionProbe {
    std::vector<std::string> heard;
    bool Target(TaskType type, int count) { return note("target", type, TaskType::GoToTarget, count); }
    void Next() { heard.push_back("next"); }
    bool Find(TaskType type, int count) { return note("find", type, TaskType::FindObjects, count); }
    bool Boss(TaskType type, int count) { return note("boss", type, TaskType::FindObjectForTime, count); }

private:
    // The checks are expectations, so a wrong type or count fails the test while the event is
    // still recorded in its place.
    bool note(const char* what, TaskType type, TaskType expected, int count) {
        EXPECT_EQ(type, expected) << what;
        EXPECT_EQ(count, 1) << what;
        heard.push_back(what);
        return true;
    }
};

struct Sensor : BirdFixture {
    MissionProbe probe;
    // A trigger on a new object with this tag, as contact reports name it.
    Collider& shape(const char* name, const char* tag) {
        auto& c = object(name, tag).addComponent<SphereCollider>();
        c.isTrigger = true;
        return c;
    }
    GameObject* attackButton = nullptr;

    // The button is wired inside the build callback, so the front sensor has it on its first
    // frame. The probe subscribes after that frame and hears what the test itself causes.
    void ready() {
        build([&] {
            attackButton = &engine.createHeldObject("btnAttack", screenGame);
            front->btnAttack = attackButton;
        });
        frames(1);
        PlayerTriggerCollider::GoToTargetMission(engine).subscribe(&probe, &MissionProbe::Target);
        PlayerTriggerCollider::NextTargets(engine).subscribe(&probe, &MissionProbe::Next);
        PlayerTriggerCollider::findObjects(engine).subscribe(&probe, &MissionProbe::Find);
        PlayerTriggerCollider::FindObjectForGetBoss(engine).subscribe(&probe, &MissionProbe::Boss);
    }
};

TEST_F(Sensor, TwoTargetsPayAndRaiseTheirEventsInOrder) {
    ready();
    GameObject& first = object("t1", "Target");
    GameObject& second = object("t2", "Target");
    front->entered(first);
    EXPECT_FALSE(first.activeSelf());
    EXPECT_EQ(front->targetsEntered(), 1);
    EXPECT_FLOAT_EQ(pc->energyCurrent, 300) << "over the maximum until the next frame";
    back->entered(second);
    EXPECT_EQ(probe.heard, (std::vector<std::string>{"target", "target"})) << "each sensor counts its own targets";
    // The front sensor's second target completes its pair: "target" is raised before "next" and
    // the count returns to 0. The back sensor's target did not help. Three targets at 200 coins
    // each make the 600 below.
    front->entered(object("t3", "Target"));
    EXPECT_EQ(probe.heard, (std::vector<std::string>{"target", "target", "target", "next"}));
    EXPECT_EQ(front->targetsEntered(), 0);
    EXPECT_EQ(gm->playerInfo.xpCurrency, 600);
    frames(1);
    EXPECT_FLOAT_EQ(pc->energyCurrent, 100);
}

TEST_F(Sensor, FoundObjectsPayAHundredAndCountForTheWholeLife) {
    ready();
    for (int i = 0; i < 3; ++i) front->entered(object("f", "FindObject"));
    EXPECT_EQ(probe.heard, (std::vector<std::string>{"find", "find", "find"}));
    EXPECT_EQ(front->findObjectsEntered(), 3);
    EXPECT_EQ(gm->playerInfo.xpCurrency, 300);
    EXPECT_EQ(engine.findWithTag("FindObject"), nullptr) << "every found object is hidden";
}

TEST_F(Sensor, TheBossObjectIsRemovedAndRaisedOnlyWithSubscribers) {
    ready();
    GameObject& boss = object("boss", "GetBoss");
    front->entered(boss);
    // A target or found object is only hidden, but the boss object is marked for removal at once
    // and pays no coins.
    EXPECT_TRUE(boss.isBeingRemoved());
    EXPECT_EQ(probe.heard, (std::vector<std::string>{"boss"}));
    EXPECT_EQ(gm->playerInfo.xpCurrency, 0);
    GameObject& other = object("boss2", "GetBoss");
    front->entered(other);
    EXPECT_TRUE(other.isBeingRemoved());
    frames(1);
    EXPECT_EQ(engine.find("boss2"), nullptr);
}

TEST_F(Sensor, OnlyObjectsThatMatterAreRemembered) {
    ready();
    GameObject& food = object("seed", "food");
    front->stayed(food);
    // None of these four replaces the remembered food: three are ignored with these tags, the last
    // on layer 12.
    for (const char* tag : {"ally", "neutral", "Enemy"}) front->stayed(object("x", tag));
    GameObject& ground = object("ground");
    ground.setLayer(12);
    front->stayed(ground);
    EXPECT_EQ(front->colobj.get(), &food);
    EXPECT_EQ(front->coltag, "food");
    EXPECT_FLOAT_EQ(front->freezet, 1.2f);
    GameObject& animal = object("cat", "Animal");
    front->stayed(animal);
    EXPECT_EQ(front->colobj.get(), &animal) << "the last report wins";
}

TEST_F(Sensor, FoodPushedAwayIsForgottenOnlyWhileItsMemoryIsFresh) {
    ready();
    GameObject& food = object("seed", "food");
    front->stayed(food);
    // Soon after the report a distance of 12 is enough to drop the object. The tag then becomes
    // the text "null", not an empty string.
    food.transform().setPosition({0, 0, 12});
    frames(1);
    EXPECT_EQ(front->colobj.get(), nullptr);
    EXPECT_EQ(front->coltag, "null");
    EXPECT_NEAR(front->d, 12, 1e-4);

    GameObject& stale = object("seed2", "food");
    front->stayed(stale);
    // Waiting 1.3 seconds lets the 1.2 second memory run out before the move, so even a distance
    // of 30 leaves the object remembered.
    seconds(1.3);
    stale.transform().setPosition({0, 0, 30});
    frames(2);
    EXPECT_EQ(front->colobj.get(), &stale) << "after 1.2 seconds no distance check runs";
}

TEST_F(Sensor, LeavingForgetsTheObjectAndFoodLeavingKeepsTheFoodFlag) {
    struct Case { const char* tag; bool forgets; bool foodFlag; };
    // The two results are independent. The leaving object is not the remembered seed, so its tag
    // decides: water forgets the seed and clears the food flag, while a Target clears the flag but
    // keeps the seed.
    const Case cases[] = {{"food", true, true}, {"Animal", true, false}, {"water", true, false},
                          {"CanDamage", true, false}, {"Target", false, false}};
    for (const Case& c : cases) {
        ready();
        GameObject& seed = object("seed", "food");
        front->entered(seed);
        front->stayed(seed);
        EXPECT_TRUE(front->isFood());
        front->left(object("thing", c.tag));
        EXPECT_EQ(front->colobj.get() == nullptr, c.forgets) << c.tag;
        EXPECT_EQ(front->isFood(), c.foodFlag) << c.tag;
        clear();
    }
}

// What a peck hurts; marked as an enemy by a child trigger, as a dog is.
struct Target : Component, AttackTarget {
    float taken = 0;
    void takeDamage(float damage) override { taken += damage; }
};

TEST_F(Sensor, TheAttackButtonShowsWithAnEnemyNearAndNoFood) {
    ready();
    GameObject& animal = object("dog", "Animal");
    animal.addComponent<Target>();
    animal.transform().setPosition({0, 0, 1.5f});
    Collider& dog = shape("mark", "Enemy");
    dog.transform().setParent(&animal.transform(), false);
    nearEnemy->onTriggerEnter(dog);
    frames(1);
    EXPECT_TRUE(attackButton->activeSelf());
    front->entered(object("seed", "food"));
    frames(1);
    EXPECT_FALSE(attackButton->activeSelf());
    nearEnemy->onTriggerExit(dog);
    // A non-food object leaving clears the food flag set above, which leaves the missing enemy as
    // the reason for the hidden button.
    front->left(object("cat", "Animal"));
    frames(1);
    EXPECT_FALSE(attackButton->activeSelf());
}

TEST_F(Sensor, TheEnemyFlagDropsWhenAnyEnemyLeaves) {
    ready();
    Collider& a = shape("dog", "Enemy");
    Collider& b = shape("dog", "Enemy");
    nearEnemy->onTriggerEnter(shape("cat", "Animal"));
    EXPECT_FALSE(nearEnemy->nearEnemy);
    nearEnemy->onTriggerEnter(a);
    nearEnemy->onTriggerEnter(b);
    nearEnemy->onTriggerExit(a);
    EXPECT_FALSE(nearEnemy->nearEnemy) << "even with another enemy still inside";
    EXPECT_EQ(nearEnemy->enemyCount(), 1);
    frames(1);
    EXPECT_FALSE(nearEnemy->nearEnemy);
    // The frame before did not bring the flag back although one enemy is still counted; it takes a
    // new entry.
    nearEnemy->onTriggerEnter(a);
    EXPECT_TRUE(nearEnemy->nearEnemy);
    // Two kinds of removal, a whole object and a lone collider. The test calls no exit for either,
    // so the count has to correct itself in the frames that follow.
    engine.destroy(a.gameObject());
    engine.destroy(b);
    frames(2);
    EXPECT_EQ(nearEnemy->enemyCount(), 0) << "removed enemies and colliders are dropped";
    EXPECT_FALSE(nearEnemy->nearEnemy);
}

}  // namespace
