/*
 * Runs herd animals frame by frame in a small scene and checks where they stand, which clip plays,
 * whom they fight and whether their mark shows. Each test calls buildHerd() first, then makes its
 * animals and bots; setup that must be in place before an animal goes live is passed as a lambda.
 * Fights are started and ended by calling the trigger callbacks directly, so the tests choose the
 * moment of contact, and the frames run afterwards let the animal react.
 */
#include <cmath>

#include "herd/HerdFixture.h"
#include "herd/HerdMark.h"
#include "platform/view/MeshRenderer.h"

using namespace bl;
using namespace bl::test;

namespace {

// Empty fixtures that give each group of tests its own suite name. The test framework builds a new
// fixture object for each test, so no scene is shared.
struct AllyFollowing : HerdFixture {};
struct AllyFighting : HerdFixture {};
struct NeutralWandering : HerdFixture {};

// Height is left out, so a difference in y does not count as distance.
float flatDistance(Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

std::string allyClip(const allyScript& a) { return a.getComponent<Animation>()->current(); }

// --- following -----------------------------------------------------------------------------------

TEST_F(AllyFollowing, AnAllyWalksToTheBirdAtItsPaceAndIdlesWithinEightUnits) {
    buildHerd();
    allyScript& mare = animal("Mare", {0, 0, 9}, true);
    seconds(0.2);
    // At 1.7 units a second, 0.2 seconds bring the ally from 9 to 8.66 units away.
    EXPECT_NEAR(flatDistance(at(mare), bird()), 9 - 1.7f * 0.2f, 0.05f);
    EXPECT_EQ(allyClip(mare), "WalkFoward");
    seconds(1);
    // Without a stop, 1.2 seconds of walking would leave it 6.96 units away, so a distance of 8
    // shows that it halted.
    EXPECT_NEAR(flatDistance(at(mare), bird()), 8, 0.05f);
    Vec3 stopped = at(mare);
    seconds(2);
    EXPECT_NEAR((at(mare) - stopped).length(), 0, 1e-3);
    // Both clips are in the fixture's stayAnims, so either one counts as idling.
    EXPECT_TRUE(allyClip(mare) == "Idle" || allyClip(mare) == "Graze") << allyClip(mare);
}

TEST_F(AllyFollowing, AnAllyUnderAFlyingBirdStaysOnTheGround) {
    buildHerd();
    allyScript& mare = animal("Mare", {0, 0, 20}, true);
    placeBird({0, 30, 0});
    seconds(2);
    EXPECT_NEAR(at(mare).y, 0, 1e-3);
    // Two seconds at 1.7 units cover about 3.4, just past the 3 asked for. The pitch checked next
    // must stay zero although the bird is 30 units up.
    EXPECT_LT(at(mare).z, 20 - 3);
    EXPECT_NEAR(mare.transform().eulerAngles().x, 0, 1e-3);
}

TEST_F(AllyFollowing, AYoungAllyStartsSmallAndBred) {
    buildHerd();
    allyScript& foal = animal("Foal", {0, 0, 3}, true, [](allyScript& a) { a.iAmYourChild = true; });
    frames(1);
    EXPECT_TRUE(foal.iFuckedWithYou);
    EXPECT_FLOAT_EQ(foal.transform().localScale().y, 0.6f);
}

TEST_F(AllyFollowing, TheSkinIsOneOfTheCoatColours) {
    buildHerd();
    // Neither skin equals the coat colour, so a body left unpainted fails the test. The black hoof
    // differs from the coat and must keep its colour.
    const Color coat{0.5f, 0.3f, 0.2f, 1}, skins[] = {{1, 0, 0, 1}, {0, 1, 0, 1}};
    allyScript& mare = animal("Mare", {0, 0, 3}, false, [&](allyScript& a) {
        GameObject& o = a.gameObject();
        for (const char* part : {"Body", "Neck"})
            engine.createHeldObject(part, &o).addComponent<MeshRenderer>().color = coat;
        engine.createHeldObject("Hoof", &o).addComponent<MeshRenderer>().color = {0, 0, 0, 1};
        a.horseTexture = {skins[0], skins[1]};
    });
    frames(1);
    Color body = mare.transform().find("Body")->gameObject().getComponent<MeshRenderer>()->color;
    EXPECT_TRUE(body == skins[0] || body == skins[1]);
    EXPECT_EQ(mare.transform().find("Neck")->gameObject().getComponent<MeshRenderer>()->color, body);
    EXPECT_EQ(mare.transform().find("Hoof")->gameObject().getComponent<MeshRenderer>()->color, (Color{0, 0, 0, 1}));
}

// --- fighting ------------------------------------------------------------------------------------

TEST_F(AllyFighting, AnAllyLeavesACalmBotAloneAndReturnsToTheBird) {
    buildHerd();
    allyScript& mare = animal("Mare", {0, 0, 20}, true);
    BotController& rabbit = bot("BotRabbit", {0, 0, 24});
    frames(1);
    // Even a calm bot becomes the enemy at once; it is the next frame that drops it.
    mare.onTriggerStay(rabbit.gameObject().addComponent<CapsuleCollider>());
    EXPECT_EQ(mare.enemyObject(), &rabbit.gameObject());
    frames(1);
    EXPECT_EQ(mare.enemyObject(), nullptr);
    EXPECT_LT(at(mare).z, 20) << "it walks back to the bird";
}

TEST_F(AllyFighting, AnAllyRunsAtAnAggressiveBotAndHopsAtItUntilItDies) {
    buildHerd();
    allyScript& mare = animal("Mare", {0, 0, 5}, true, [](allyScript& a) { a.damage = 5; });
    BotController& boar = bot("BotBoar", {0, 0, 15}, [](BotController& b) { b.healthMax = 100; });
    auto& body = boar.gameObject().addComponent<CapsuleCollider>();
    frames(1);
    boar.healthCurrent = 90;  // hurt: aggressive from its next frame
    // This frame lets the boar turn aggressive before contact, since a bot that is still calm
    // would be dropped.
    frames(1);
    mare.onTriggerStay(body);
    seconds(0.5);
    EXPECT_EQ(allyClip(mare), "WalkFoward");
    // The bound is 8.06. Half a second of walking at 1.7 would reach only 5.85, while running
    // could reach 10.1, which leaves time to get going.
    EXPECT_GT(at(mare).z, 5 + 10.2f * 0.3f) << "it runs at 10.2 units a second";
    // Hold the boar still next to the ally, as if cornered.
    boar.speedAnimal = 0;
    boar.transform().setPosition(at(mare) + Vec3{0, 0, 2});
    int frames3000 = 0;
    // The cap ends the loop if the ally never lands a hit; the health check below then fails. The
    // boar is put back in place after every frame so that it stays in reach.
    while (boar.healthCurrent > 0 && frames3000 < 6000) {
        frames(1);
        ++frames3000;
        boar.transform().setPosition(at(mare) + Vec3{0, 0, 2});
    }
    EXPECT_LE(boar.healthCurrent, 0);
    // 18 hits at one in a hundred frames: about 1,800 frames, well inside the bound.
    EXPECT_GT(frames3000, 400);
    frames(2);
    EXPECT_EQ(mare.enemyObject(), nullptr) << "a dead bot is dropped";
}

TEST_F(AllyFighting, TheFightEndsWhenAnyAnimalLeavesTheTrigger) {
    buildHerd();
    allyScript& mare = animal("Mare", {0, 0, 5}, true);
    BotController& boar = bot("BotBoar", {0, 0, 7});
    BotController& fox = bot("BotFox", {0, 0, 30});
    auto& boarBody = boar.gameObject().addComponent<CapsuleCollider>();
    auto& foxBody = fox.gameObject().addComponent<CapsuleCollider>();
    mare.onTriggerStay(boarBody);
    mare.onTriggerStay(foxBody);
    EXPECT_EQ(mare.enemyObject(), &boar.gameObject()) << "one enemy at a time";
    // The fox was never the enemy, yet its leaving clears the boar. No frame runs in this test, so
    // the result comes from the callbacks alone.
    mare.onTriggerExit(foxBody);
    EXPECT_EQ(mare.enemyObject(), nullptr);
}

TEST_F(AllyFighting, NeutralAnimalsTakeNoEnemy) {
    buildHerd();
    allyScript& stranger = animal("Stranger", {0, 0, 5});
    BotController& boar = bot("BotBoar", {0, 0, 7});
    stranger.onTriggerStay(boar.gameObject().addComponent<CapsuleCollider>());
    EXPECT_EQ(stranger.enemyObject(), nullptr);
}

// --- neutral animals -----------------------------------------------------------------------------

TEST_F(NeutralWandering, ANeutralAnimalStaysNearItsStartAndTurnsBackBeyondTen) {
    buildHerd();
    allyScript& stranger = animal("Stranger", {40, 0, 40});
    float farthest = 0;
    bool wandered = false;
    for (int i = 0; i < 40 * 120; ++i) {
        frames(1);
        // Sampled on every frame, because the animal may have stopped wandering by the time the
        // loop ends.
        wandered = wandered || stranger.wandering();
        farthest = std::max(farthest, flatDistance(at(stranger), {40, 0, 40}));
    }
    EXPECT_TRUE(wandered);
    EXPECT_GT(farthest, 1);
    // Ten units is where it starts to turn back, not a wall, so the bound leaves room for the
    // turn.
    EXPECT_LT(farthest, 25) << "the extra turn beyond ten units brings it back";
    EXPECT_NEAR(at(stranger).y, 0, 1e-3);
}

}  // namespace

namespace {

struct AllyMarking : HerdFixture {};

TEST_F(AllyMarking, TheMarkShowsOverAlliesOnlyFromTheirFirstFrame) {
    buildHerd();
    auto marked = [&](bool ally) -> GameObject& {
        allyScript& a = animal(ally ? "Friend" : "Stranger", {0, 0, 5}, ally, [&](allyScript& s) {
            GameObject& mark = engine.createHeldObject("Mark", &s.gameObject());
            mark.addComponent<HerdMark>();
            // The gem starts in the wrong state, hidden for an ally and shown for a stranger, so
            // the first frame has to change both.
            engine.createHeldObject("Gem", &mark).setActive(!ally);
        });
        return a.transform().find("Mark/Gem")->gameObject();
    };
    GameObject& friendGem = marked(true);
    GameObject& strangerGem = marked(false);
    frames(1);
    EXPECT_TRUE(friendGem.activeSelf());
    EXPECT_FALSE(strangerGem.activeSelf());
    // Two parents up from the gem, past the mark, is the animal itself. Changing its flag must
    // show the gem on the next frame.
    strangerGem.transform().parent()->parent()->gameObject().getComponent<allyScript>()->isAlly = true;
    frames(1);
    EXPECT_TRUE(strangerGem.activeSelf());
}

// A part of the mark that changes the mark's children as it is hidden.
struct Restless : Component {
    bool leaves = false;  // moves itself out of the mark; else adds parts to it
    void onDisable() override {
        Transform* mark = transform().parent();
        // A gem that has already left has no parent, so hiding it again does nothing.
        if (!mark) return;
        if (leaves) {
            // Leaving shifts the later siblings: once gem 0 is gone, gem 1 takes its place, and a
            // plain index loop would go on to gem 2 and miss it.
            transform().setParent(nullptr);
            return;
        }
        for (int i = 0; i < 16; ++i) engine().createObject("Spark", &mark->gameObject());
    }
};

TEST_F(AllyMarking, PartsThatChangeTheMarksChildrenAsTheyHideLeaveTheOthersHiddenToo) {
    buildHerd();
    for (bool leaves : {false, true}) {
        SCOPED_TRACE(leaves ? "a part leaves the mark" : "a part adds parts");
        std::vector<GameObject*> gems;
        animal("Stranger", {0, 0, 5}, false, [&](allyScript& s) {
            GameObject& mark = engine.createHeldObject("Mark", &s.gameObject());
            mark.addComponent<HerdMark>();
            for (int i = 0; i < 3; ++i) {
                gems.push_back(&engine.createHeldObject("Gem", &mark));
                gems.back()->addComponent<Restless>().leaves = leaves;
            }
        });
        frames(1);
        // The gem's own flag is checked, so a gem that moved out of the mark must be hidden as
        // well.
        for (GameObject* gem : gems) EXPECT_FALSE(gem->activeSelf());
    }
}

}  // namespace
