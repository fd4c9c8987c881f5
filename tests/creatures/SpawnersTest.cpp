/*
 * Puts animals and food into a small world through each kind of spawner and judges the result by
 * tag counts, the spawners' own lists and the log. A test builds the world, adds a spawner, lets
 * it start, and then either calls its create method directly or lets time run until its timer
 * does. What appears comes from tiny JSON templates that the fixture hands to the engine, so a
 * table entry such as "Bots/Dog" resolves to a file under the resources folder. Tests that loop
 * over cases clear and rebuild the world for each row, because earlier animals would count towards
 * the caps and distance rules of the next.
 */
#include <cmath>

#include "app/GameSetup.h"
#include "creatures/BotFixture.h"
#include "creatures/BotGenerate.h"
#include "creatures/SpawnBot.h"
#include "creatures/SpawnBotInit.h"
#include "platform/content/ContentFixture.h"
#include "platform/physics/SphereCollider.h"
#include "platform/view/MeshRenderer.h"
#include "platform/terrain/Terrain.h"
#include "player/Roadside.h"

using namespace bl;
using namespace bl::test;

namespace {

using B = BotController;

// The game's components over a folder of tiny templates: a dog that stands still, two people
// and a stone that are animals without bot behaviour, and a berry that is food.
struct Spawners : BotFixture {
    // The constructor fills this folder and passes its path to the engine's content. Table names
    // are paths below resources without the extension.
    TempDir assets;
    // Used here for its registry alone, which lets the content turn a template's "type" into a
    // component.
    Runner runner;

    // The tag in a template decides which count and which distance rule its copies fall under.
    // Only the dog carries a component, so a copied person or stone stays exactly where it was
    // put.
    Spawners() {
        registerGame(runner);
        assets.write("resources/Bots/Dog.json",
                     R"({"name": "Dog", "tag": "Animal", "components": [{"type": "BotController", "healthMax": 10}]})");
        assets.write("resources/Bots/botMan.json", R"({"name": "botMan", "tag": "Animal"})");
        assets.write("resources/Bots/botHuman.json", R"({"name": "botHuman", "tag": "Animal"})");
        assets.write("resources/Stone.json", R"({"name": "Stone", "tag": "Animal"})");
        assets.write("resources/Food/Berry.json", R"({"name": "Berry", "tag": "food"})");
        engine.setContent(std::make_unique<JsonContent>(assets.path(), runner.registry()));
    }

    // A village of radius 10 around (100, 0, 0), the table, and one spawner at `at`.
    SpawnBot& spawner(Vec3 at, std::vector<BotToSpawn> table, int max = 40) {
        // Created animals are hung under this object, as the naming test checks.
        object("_Bots");
        GameObject& village = object("Village");
        village.transform().setPosition({100, 0, 0});
        village.addComponent<SphereCollider>().radius = 10;
        // The group and its child are held until the table, the village and the cap are set, since
        // the spawner works out its area and total weight as it starts.
        GameObject& group = engine.createHeldObject("Spawners");
        auto& init = group.addComponent<SpawnBotInit>();
        init.VillageCenter = &village.transform();
        init.botsToSpawn = std::move(table);
        GameObject& s = engine.createHeldObject("Spawner", &group);
        s.transform().setPosition(at);
        s.addComponent<MeshRenderer>();
        auto& sb = s.addComponent<SpawnBot>();
        sb.max = max;
        engine.release(group);
        // One frame lets the spawner start, so callers receive it ready for CreateBot.
        frames(1);
        return sb;
    }
    // Counts what a test placed itself as well as what a spawner made, so expectations add the
    // two.
    int tagged(const char* tag) { return static_cast<int>(engine.findAllWithTag(tag).size()); }
    GameObject& placed(const char* name, const char* tag, Vec3 at) {
        GameObject& o = object(name, tag);
        o.transform().setPosition(at);
        return o;
    }
    // The count runs over the whole test: clear() does not reset the log, so three rows with one
    // "Start" each give 3.
    int logged(const std::string& text) { return engine.log().countText(text); }
};

// --- the spawn table -----------------------------------------------------------------------------

TEST(SpawnTable, TheConstructorsSetTheFlagsOfTheirArguments) {
    // With four arguments the forest flag becomes the opposite of the village flag: (false, true)
    // gives village only and (true, false) gives forest only. A fifth argument sets it
    // independently, so an entry can belong to both.
    struct Case { BotToSpawn entry; bool food, village, forest; };
    const Case cases[] = {{BotToSpawn("a", 3), false, false, true},
                          {BotToSpawn("a", 3, true), true, false, true},
                          {BotToSpawn("a", 3, false, true), false, true, false},
                          {BotToSpawn("a", 3, true, false), true, false, true},
                          {BotToSpawn("a", 3, false, true, true), false, true, true},
                          {BotToSpawn("a", 3, true, false, false), true, false, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(c.entry.NameInResources, "a");
        EXPECT_EQ(c.entry.ChanceWeight, 3);
        EXPECT_EQ(c.entry.isFoodOrWater, c.food);
        EXPECT_EQ(c.entry.Village, c.village);
        EXPECT_EQ(c.entry.Forest, c.forest);
    }
    // The default table is forest only, so a spawner inside the village has nothing to draw from
    // it.
    SpawnBotInit init;
    ASSERT_EQ(init.botsToSpawn.size(), 2u);
    EXPECT_EQ(init.botsToSpawn[0].NameInResources, "botHuman");
    EXPECT_EQ(init.botsToSpawn[1].NameInResources, "botMan");
    for (const BotToSpawn& e : init.botsToSpawn) EXPECT_TRUE(e.Forest && !e.Village && e.ChanceWeight == 3);
}

// The draw is measured against the running sum of the allowed weights. With 3, 3 and 0, draws 0 to
// 2 give the first entry, 3 to 5 the second, and 6 lies past the total and gives -1. A barred
// entry takes up no share, so without the first one draw 0 already lands on the second. Weight 0
// is never picked, and an empty table gives -1.
TEST(SpawnTable, TheWeightedDrawWalksTheAllowedEntries) {
    struct Case { std::vector<bool> allowed; int draw; int picked; };
    std::vector<BotToSpawn> table{{"a", 3}, {"b", 3}, {"c", 0}};
    const Case cases[] = {{{true, true, true}, 0, 0},   {{true, true, true}, 2, 0},  {{true, true, true}, 3, 1},
                          {{true, true, true}, 5, 1},   {{true, true, true}, 6, -1}, {{false, true, true}, 0, 1},
                          {{false, true, true}, 2, 1},  {{false, false, true}, 0, -1}, {{}, 0, -1}};
    for (const Case& c : cases) EXPECT_EQ(SpawnBot::pick(table, c.allowed, c.draw), c.picked) << c.draw;
}

// --- the scene spawner ---------------------------------------------------------------------------

TEST_F(Spawners, ASpawnerKnowsItsAreaAndTotalWeightBeforeItsFirstFrame) {
    // The edge itself is outside: at 110 the squared distance is 100, which is not below 100.
    // Inside, the stone and the berry are allowed, 2 + 3 = 5; outside, only the dog with its 1.
    struct Case { Vec3 at; bool inside; int total; };
    // The village's radius 10 is squared, so a spawner 9 units from its centre is inside it.
    const Case cases[] = {{{109, 0, 0}, true, 5}, {{110, 0, 0}, false, 1}, {{0, 0, 0}, false, 1}};
    for (const Case& c : cases) {
        buildWorld();
        SpawnBot& s = spawner(c.at, {{"Bots/Dog", 1}, {"Stone", 2, false, true}, {"Food/Berry", 3, true, true, false}});
        EXPECT_EQ(s.isInsideVillage, c.inside) << c.at.x;
        EXPECT_EQ(s.allChanches(), c.total) << c.at.x;
        EXPECT_EQ(s.availableBots(), (std::vector<bool>{!c.inside, c.inside, c.inside})) << c.at.x;
        EXPECT_EQ(s.getComponent<MeshRenderer>(), nullptr) << "the spawner's marker goes";
        // The village's collider only supplies the radius, and is switched off whether or not the
        // spawner lies inside.
        EXPECT_FALSE(engine.find("Village")->getComponent<SphereCollider>()->enabled());
        clear();
    }
    EXPECT_EQ(logged("Start"), 3);
}

TEST_F(Spawners, AnAnimalComesBelowTheCapAndAwayFromOtherAnimals) {
    // Height counts in this distance: 9 and 3.2 make 91.24, just over 90. In the rows with 39 and
    // 40 others the nearest stone is 20 units off, squared 400, so the cap alone decides.
    struct Case { int others; Vec3 offset; bool creates; };
    // Cap 40; the nearest other animal must lie farther than the squared 90 (9 and 3 make 90), and
    // one at the spawner's very place does not count.
    const Case cases[] = {{40, {20, 0, 0}, false}, {39, {20, 0, 0}, true}, {1, {9, 3, 0}, false},
                          {1, {9, 3.2f, 0}, true},  {1, {0.02f, 0, 0}, true}};
    for (const Case& c : cases) {
        buildWorld();
        SpawnBot& s = spawner({0, 0, 20}, {{"Bots/Dog", 1}});
        for (int i = 0; i < c.others; ++i) placed("Stone", "Animal", Vec3{10.0f * i, 0, 20} + c.offset);
        s.CreateBot();
        EXPECT_EQ(tagged("Animal"), c.others + (c.creates ? 1 : 0)) << c.others << " " << c.offset.x << " " << c.offset.y;
        // The list holds only the others even when an animal was created, so it is filled before
        // the creation and does not yet know the newcomer.
        EXPECT_EQ(pc->animals.size(), static_cast<size_t>(c.others)) << "the radar's list is refreshed first";
        clear();
    }
}

TEST_F(Spawners, ACreatedAnimalLiesUnderBotsNamedByItsPathWithAWholeDegreeHeading) {
    buildWorld();
    SpawnBot& s = spawner({0, 0, 20}, {{"Bots/Dog", 1}});
    for (int i = 0; i < 20; ++i) {
        s.CreateBot();
        GameObject* dog = s.lastCreated();
        ASSERT_TRUE(dog);
        // The object is renamed to its table path only after the controller has read its kind from
        // the clone's name. Renaming first would leave the kind to be read from "Bots/Dog".
        EXPECT_EQ(dog->name(), "Bots/Dog");
        EXPECT_EQ(dog->getComponent<B>()->botType, B::DOG) << "the kind was read under the name \"Dog(Clone)\"";
        EXPECT_EQ(dog->transform().parent(), &engine.find("_Bots")->transform());
        Vec3 e = dog->transform().eulerAngles();
        // The slack in these checks covers float error from turning the heading into a rotation
        // and back.
        EXPECT_NEAR(e.y, std::round(e.y), 1e-3);
        EXPECT_LE(e.y, 358.001f);
        EXPECT_NEAR(e.x, 0, 1e-3);
        EXPECT_NEAR(e.z, 0, 1e-3);
        // The spawner stands at height 0, so an animal is lifted by 0.1.
        EXPECT_NEAR(dog->transform().position().y, 0.1f, 1e-5);
        dog->transform().setPosition({500, 0, 500});  // out of the way of the next one
    }
    EXPECT_EQ(logged("Create"), 20);
}

TEST_F(Spawners, FoodComesWhereNoFoodOrWaterLiesWithinTheSquaredFiveSideways) {
    // Height is ignored here, unlike between animals: water 30 units up still blocks, because 1
    // and 2 sideways make exactly 5 and more than 5 is needed. 2.03 gives about 5.12 and passes;
    // for food, 2.2 gives 4.84 and 2.25 gives 5.06.
    struct Case { const char* tag; Vec3 other; bool creates; };
    const Case cases[] = {{"water", {1, 30, 2}, false}, {"water", {1, 0, 2.03f}, true}, {"food", {2.2f, -4, 0}, false},
                          {"food", {2.25f, 0, 0}, true}};
    for (const Case& c : cases) {
        buildWorld();
        SpawnBot& s = spawner({0, 0, 0}, {{"Food/Berry", 1, true}});
        placed("Other", c.tag, c.other);
        s.CreateBot();
        EXPECT_EQ(tagged("food"), (c.tag == std::string("food") ? 1 : 0) + (c.creates ? 1 : 0)) << c.other.x;
        if (c.creates) {
            EXPECT_EQ(s.lastCreated()->transform().position(), (Vec3{0, 0, 0})) << "food is not lifted";
        }
        clear();
    }
}

// The scene is built by hand because the spawner helper would replace the default table. Both
// default entries are forest only, so the allowed weights add up to 0 and no draw can succeed.
TEST_F(Spawners, ASpawnerInTheVillageWithTheDefaultTableNeverCreates) {
    buildWorld();
    GameObject& village = object("Village");
    village.transform().setPosition({0, 0, 20});
    village.addComponent<SphereCollider>().radius = 5;
    GameObject& group = engine.createHeldObject("Spawners");
    group.addComponent<SpawnBotInit>().VillageCenter = &village.transform();
    GameObject& s = engine.createHeldObject("Spawner", &group);
    s.transform().setPosition({0, 0, 20});
    auto& sb = s.addComponent<SpawnBot>();
    sb.max = 40;
    engine.release(group);
    frames(1);
    for (int i = 0; i < 10; ++i) sb.CreateBot();
    EXPECT_TRUE(sb.isInsideVillage);
    EXPECT_EQ(sb.allChanches(), 0);
    EXPECT_EQ(tagged("Animal"), 0);
    EXPECT_EQ(logged("Create"), 1) << "a spawner that keeps failing says so once, not at every attempt";
}

TEST_F(Spawners, ASpawnerWithAnIntervalTriesOnItsOwn) {
    buildWorld();
    SpawnBot& s = spawner({0, 0, 0}, {{"Food/Berry", 1, true}});
    // Attempts fall at 2 and 4 seconds. The first berry lies at the spawner's own place, and for
    // food that blocks, whereas an animal at the very place is passed over. The refused attempt
    // writes the second "Create" line.
    s.createEvery = 2;
    seconds(5);
    EXPECT_EQ(logged("Create"), 2);
    EXPECT_EQ(tagged("food"), 1) << "the second one finds the first in its place";
}

// --- the dog spawner -----------------------------------------------------------------------------

struct DogSpawner : Spawners {
    // Set anew by each carry(), which rebuilds the world.
    BotSpawn* dogs = nullptr;
    // Hangs the dog spawner on the bird. Tests that call SpawnBot themselves pass 1000 seconds, so
    // the timer adds no dog of its own.
    void carry(float every) {
        buildWorld();
        dogs = &engine.createObject("DogSpawner", body).addComponent<BotSpawn>();
        dogs->TimeSpawnMax = every;
        frames(1);
    }
};

TEST_F(DogSpawner, DogsComeOnRealTimeWhileTheBirdWalksEvenDuringAPause) {
    carry(2);
    seconds(2.1);
    EXPECT_EQ(dogs->countBotsValue(), 1);
    EXPECT_EQ(logged("Spawnnn"), 1);
    // The number in this line is the length of the list after the change, not the step.
    EXPECT_EQ(logged("countBots +=1"), 1);
    GameObject* dog = dogs->spawnBots[0].get();
    ASSERT_TRUE(dog);
    EXPECT_EQ(dog->name(), "Dog(Clone)");
    // The dog is no child of the bird, so it does not move along with it.
    EXPECT_EQ(dog->transform().parent(), nullptr);
    engine.setTimeScale(0);
    seconds(2);
    EXPECT_EQ(dogs->countBotsValue(), 2) << "the interval runs on through a pause";
    engine.setTimeScale(1);
    pc->playerType = PlayerType::Bird;
    seconds(5);
    EXPECT_EQ(dogs->countBotsValue(), 2) << "no dogs for a flying bird";
}

// The list is compared with the cap of 5 before the new dog is added, and only a longer list
// refuses. Five listed dogs therefore let a sixth in, and the seventh call stops. The bird stands
// still throughout, so dogs already at the drop point do not hold up the next.
TEST_F(DogSpawner, AtFiveListedDogsASixthComesAndThenTheCapIsLogged) {
    carry(1000);
    for (int i = 0; i < 6; ++i) dogs->SpawnBot();
    EXPECT_EQ(dogs->countBotsValue(), 6);
    dogs->SpawnBot();
    EXPECT_EQ(dogs->countBotsValue(), 6);
    EXPECT_EQ(logged("На сцене 4 бота, больше не будет"), 1);
    EXPECT_EQ(logged("countBots +=6"), 1);
}

TEST_F(DogSpawner, GoneDogsAndDogsSeventyUnitsAwayAreForgotten) {
    carry(1000);
    for (int i = 0; i < 3; ++i) dogs->SpawnBot();
    frames(1);
    engine.destroy(*dogs->spawnBots[0].get());
    dogs->spawnBots[1]->transform().setPosition({0, 0, 70});
    dogs->spawnBots[2]->transform().setPosition({0, 0, 69.9f});
    frames(1);
    // Taken before the call, because SpawnBot drops gone and distant dogs from the list before it
    // adds one. Exactly 70 is forgotten and 69.9 is kept, so the list goes from 3 to 2 to 1, and
    // the new dog makes it 2.
    Ref<GameObject> far = dogs->spawnBots[1];
    dogs->SpawnBot();
    EXPECT_EQ(logged("countBots -=2"), 1);
    EXPECT_EQ(logged("countBots -=1"), 1);
    EXPECT_EQ(dogs->countBotsValue(), 2);
    EXPECT_TRUE(far) << "a forgotten dog stays in the world";
}

TEST_F(DogSpawner, ADogIsDroppedBesideAndAboveTheBirdAndNeverInsideTheGround) {
    carry(1000);
    placeBird({3, -25, 4});
    // Without ground the point is the bird's place plus 20 along x and 5 up.
    EXPECT_EQ(dogs->dropPoint(bird()), (Vec3{23, -20, 4})) << "five above the bird, wherever the ground is";
    GameObject& ground = object("Ground");
    ground.transform().setPosition({0, -25, 0});
    auto& t = ground.addComponent<Terrain>();
    t.hillHeight = 0;
    // The feature is centred under the drop point and lifts the ground above -20. The ground then
    // decides the height, and the dog goes half a unit over it.
    t.features = {{{23, 4}, 30, 40}};
    Vec3 at = dogs->dropPoint(bird());
    EXPECT_NEAR(at.y, t.heightAt(23, 4) + 0.5f, 1e-4);
    EXPECT_GT(at.y, -20);
}

// A road beside the bird: the dog lands on the verge, whichever way the road runs.
TEST_F(DogSpawner, ADogIsNeverDroppedOnARoad) {
    // The plain drop point is (20, 5, 0). The first road runs along z at x = 23, the second along
    // x at z = 4 from x = 18, and the third piles its pieces at (43, 4), well away from the drop.
    struct Case { Vec3 first, step; };
    const Case cases[] = {{{3, 0, -20}, {0, 0, 5}}, {{-2, 0, 4}, {5, 0, 0}}, {{23, 0, 4}, {0, 0, 0}}};
    for (const Case& c : cases) {
        carry(1000);
        placeBird({0, 0, 0});
        GameObject& road = object("Pieces");
        for (int i = 0; i < 9; ++i) {
            GameObject& piece = object("road" + std::to_string(i));
            piece.transform().setParent(&road.transform(), false);
            piece.transform().setPosition({c.first.x + 20 + c.step.x * i, 0, c.first.z + c.step.z * i});
        }
        dogs->roads = &road;
        Vec3 at = dogs->dropPoint(bird());
        EXPECT_FALSE(Roadside::onRoad(&road, at)) << at.x << "," << at.z;
        // Height is left out, since the point carries the drop height.
        EXPECT_LT(distance(Vec3{at.x, 0, at.z}, Vec3{20, 0, 0}), 12) << "still beside the bird";
        clear();
    }
}

TEST_F(DogSpawner, InAWorldAsFullAsTheRadarADogWaits) {
    carry(1000);
    // Added after the dog spawner's first frame, so the cap has to be looked up when a dog is due
    // and not at the start. The stones are not in the dogs' list but do count towards it: four
    // stones and one dog make 5.
    markers(5);
    for (int i = 0; i < 4; ++i) placed("Stone", "Animal", {50.0f + 10 * i, 0, 0});
    dogs->SpawnBot();
    EXPECT_EQ(dogs->countBotsValue(), 1) << "the fifth animal fits";
    dogs->SpawnBot();
    EXPECT_EQ(dogs->countBotsValue(), 1);
    EXPECT_EQ(logged("Spawnnn"), 1);
}

// The dog spawner may list six dogs; the roaming spawners stop six short of the radar's cap, so a
// dog still finds room in a world they filled.
TEST_F(DogSpawner, TheRoamingSpawnersLeaveTheDogsTheirRoom) {
    struct Case { int others; bool creates; };
    // 40 less the dogs' 6 leaves 34, so with 33 others one more fits and with 34 none does. The
    // stones are 20 units or more from the spawner, which keeps the distance rule out of it.
    const Case cases[] = {{33, true}, {34, false}};
    for (const Case& c : cases) {
        carry(1000);
        SpawnBot& s = spawner({0, 0, 20}, {{"Bots/Dog", 1}}, 40);
        for (int i = 0; i < c.others; ++i) placed("Stone", "Animal", {10.0f * i, 0, 40});
        s.CreateBot();
        EXPECT_EQ(tagged("Animal"), c.others + (c.creates ? 1 : 0)) << c.others;
        clear();
    }
}

// --- the fixed spawn points ----------------------------------------------------------------------

struct SpawnPoints : Spawners {
    // The defaults let every roll pass and keep the point's own cap out of reach, so that only the
    // rule under test can refuse.
    BotSpawnPoint& point(Vec3 at, int percent = 100) {
        GameObject& o = engine.createHeldObject("SpawnPoint");
        o.transform().setPosition(at);
        auto& p = o.addComponent<BotSpawnPoint>();
        p.RandomInstancePercent = percent;
        p.MaxBotsInSpawnPoint = 1000;
        engine.release(o);
        return p;
    }
};

TEST_F(SpawnPoints, AnAttemptGoesAheadOnRollsUpToThePercent) {
    buildWorld();
    BotSpawnPoint& p = point({100, 0, 0}, 50);
    frames(1);
    int made = 0, goes = 0;
    for (int i = 0; i < 400; ++i) {
        // This holds only if the timer returns to zero after an attempt; keeping the spare half
        // second would bring the next one a frame early.
        frames(3, 0.5);  // exactly one attempt: the timer passes 1 on every third half second
        int now = static_cast<int>(p.bots.size());
        ASSERT_GE(p.rndValue(), 1);
        ASSERT_LE(p.rndValue(), 99);
        // The bots are never moved, yet each passing roll makes another, so bots still standing
        // where they were made do not block the point.
        ASSERT_EQ(now - made, p.rndValue() <= 50 ? 1 : 0) << "roll " << p.rndValue();
        goes += now - made;
        made = now;
    }
    // Rolls run from 1 to 99 and 50 of them pass, so about 202 of 400 are expected. The bounds lie
    // nearly five standard deviations away or more, so chance hardly ever breaks them.
    EXPECT_GT(goes, 150);
    EXPECT_LT(goes, 250);
}

TEST_F(SpawnPoints, TheBirdMustStandStrictlyInsideTheDistanceBand) {
    struct Case { float distance; bool creates; };
    const Case cases[] = {{70, false}, {70.5f, true}, {179.5f, true}, {180, false}, {20, false}};
    for (const Case& c : cases) {
        buildWorld();
        BotSpawnPoint& p = point({c.distance, 0, 0});
        // Long enough for exactly one attempt.
        seconds(1.1);
        EXPECT_EQ(p.bots.size(), c.creates ? 1u : 0u) << c.distance;
        clear();
    }
}

TEST_F(SpawnPoints, ABotComesAsAChildOfThePointAwayFromItsEarlierBots) {
    struct Case { float earlierAway; bool creates; };
    const Case cases[] = {{8, false}, {8.5f, true}};
    for (const Case& c : cases) {
        buildWorld();
        BotSpawnPoint& p = point({100, 0, 0});
        seconds(1.1);
        ASSERT_EQ(p.bots.size(), 1u);
        GameObject* first = p.bots[0].get();
        EXPECT_EQ(first->transform().parent(), &p.transform());
        // The kind is drawn by chance, so either name is right.
        EXPECT_TRUE(first->name() == "botMan(Clone)" || first->name() == "botHuman(Clone)") << first->name();
        first->transform().setPosition({100, 0, c.earlierAway});
        seconds(1.1);
        EXPECT_EQ(p.bots.size(), c.creates ? 2u : 1u) << c.earlierAway;
        clear();
    }
}

TEST_F(SpawnPoints, TheCapCountsTheLiveBotsOfAllPoints) {
    buildWorld();
    BotSpawnPoint& a = point({100, 0, 0});
    BotSpawnPoint& b = point({0, 0, 100});
    // Both points read one shared list, so the 3 is for the two together, however they divide it.
    a.MaxBotsInSpawnPoint = b.MaxBotsInSpawnPoint = 3;
    // A reference to a destroyed object turns false but may stay in a list, so after the removal
    // the live entries are counted instead of the size.
    auto live = [](const std::vector<Ref<GameObject>>& list) {
        return std::count_if(list.begin(), list.end(), [](const Ref<GameObject>& r) { return static_cast<bool>(r); });
    };
    // Each point gets several attempts, more than enough to go past 3 if the cap did not hold.
    seconds(10);
    EXPECT_EQ(BotSpawnPoint::Bots(engine).size(), 3u);
    EXPECT_EQ(live(a.bots) + live(b.bots), 3);
    engine.destroy(*BotSpawnPoint::Bots(engine)[0].get());
    seconds(1.5);
    EXPECT_EQ(live(BotSpawnPoint::Bots(engine)), 3) << "a gone bot makes room";
    EXPECT_EQ(live(a.bots) + live(b.bots), 3);
}

TEST_F(SpawnPoints, APointStopsAtTheRadarsCapLessTheDogsRoom) {
    struct Case { bool dogSpawner; int others; bool creates; };
    // The dogs' room is kept only when a dog spawner exists. Without one the tenth animal still
    // fits under 10; with one the limit is 10 - 6 = 4, so three others leave room and four do not.
    const Case cases[] = {{false, 9, true}, {false, 10, false}, {true, 3, true}, {true, 4, false}};
    for (const Case& c : cases) {
        buildWorld();
        markers(10);
        if (c.dogSpawner) engine.createObject("DogSpawner", body).addComponent<BotSpawn>().TimeSpawnMax = 1000;
        for (int i = 0; i < c.others; ++i) placed("Stone", "Animal", {10.0f * i, 0, -40});
        BotSpawnPoint& p = point({100, 0, 0});
        seconds(1.1);
        EXPECT_EQ(p.bots.size(), c.creates ? 1u : 0u) << c.dogSpawner << " " << c.others;
        clear();
    }
}

// A point that starts late also wipes the entries of points already running, and their bots then
// no longer count towards the shared cap. One frame is too short for an attempt, so the list is
// still empty when checked.
TEST_F(SpawnPoints, EachPointEmptiesTheSharedListAtStart) {
    buildWorld();
    GameObject& stray = object("Stray");
    BotSpawnPoint::Bots(engine).emplace_back(&stray);
    point({100, 0, 0});
    frames(1);
    EXPECT_TRUE(BotSpawnPoint::Bots(engine).empty());
}

// --- the generator -------------------------------------------------------------------------------

TEST_F(Spawners, TheGeneratorPlacesItsEntryToTheSideOnItsTimerWhileTheBirdWalks) {
    buildWorld();
    GameObject& parent = object("Generated");
    GameObject& o = object("Generator");
    o.transform().setPosition({0, 0, 40});
    auto& gen = o.addComponent<BotGenerate>();
    // The first stone comes at 3 seconds and the second about 3 seconds after it. Both land within
    // 4.4 units of each other, so the generator has no distance rule for animals.
    gen.TimeBeginGenerate = 3;
    gen.botToSpawn = {"Stone", 1};
    gen.trBots = &parent.transform();
    seconds(2.9);
    EXPECT_FALSE(gen.lastCreated());
    seconds(0.2);
    GameObject* made = gen.lastCreated();
    ASSERT_TRUE(made);
    EXPECT_EQ(made->name(), "Stone");
    EXPECT_EQ(made->transform().parent(), &parent.transform());
    Vec3 at = made->transform().position();
    EXPECT_GE(at.x, 2.2f - 1e-5f);
    EXPECT_LE(at.x, 6.6f + 1e-5f);
    EXPECT_EQ(at.z, 40);
    seconds(3.2);
    EXPECT_EQ(tagged("Animal"), 2) << "the timer starts again after each generation";
    // Off the ground the generator stays idle, however long the time runs.
    pc->isGround = false;
    seconds(10);
    EXPECT_EQ(tagged("Animal"), 2);
}

TEST_F(Spawners, TheGeneratorKeepsFoodApartAndWithoutAnEntryMakesNothing) {
    buildWorld();
    GameObject& o = object("Generator");
    auto& gen = o.addComponent<BotGenerate>();
    // The timer runs out several times here with no entry set, and each time nothing is made.
    gen.TimeBeginGenerate = 0.5f;
    seconds(3);
    EXPECT_EQ(tagged("Animal") + tagged("food"), 0);
    // The entry is read when the timer fires, so it can be set on a running generator.
    gen.botToSpawn = {"Food/Berry", 1, true};
    seconds(60);
    // The offsets span 4.4 units along one line, and pieces keep the squared 5 apart.
    EXPECT_GE(tagged("food"), 1);
    // Pieces must be more than about 2.236 apart. Two fit into 4.4, but three would need over
    // 4.47. How many come depends on where the first one lands.
    EXPECT_LE(tagged("food"), 2);
}

}  // namespace
