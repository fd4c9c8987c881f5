/*
 * Checks the radar's markers by colour and position against animals placed around the bird. Marker
 * i stands for entry i of the player's animal list, so the order of the list() calls decides which
 * marker a test reads. The tests build the radar first, then place and list the animals, and run
 * frames before reading the markers.
 */
#include "creatures/BotFixture.h"
#include "creatures/SpawnBot.h"
#include "platform/ui/UiRect.h"
#include "radar/Radar.h"

using namespace bl;
using namespace bl::test;

namespace {

// Zero alpha makes a marker invisible; this is how an unused one is recognised.
const Color kClear{1, 1, 1, 0}, kRed{1, 0, 0, 1}, kYellow{1, 0.92f, 0.016f, 1}, kGreen{0, 1, 0, 1};

// The bots' scene with a radar of `markers` markers; the player's list holds what `list` adds.
struct RadarFixture : BotFixture {
    Radar* radar = nullptr;
    std::vector<GameObject*> markers;

    // Builds the dial held, with its markers as children, and releases it last, so that the
    // radar's marker list is complete when it goes into use.
    void buildRadar(int count) {
        buildWorld();
        GameObject& dial = engine.createHeldObject("Radar");
        dial.addComponent<UiRect>();
        for (int i = 0; i < count; ++i) {
            GameObject& m = engine.createHeldObject("marker", &dial);
            m.addComponent<UiRect>();
            m.addComponent<Image>();
            markers.push_back(&m);
        }
        radar = &dial.addComponent<Radar>();
        for (GameObject* m : markers) radar->gr.emplace_back(m);
        engine.release(dial);
    }
    void list(GameObject& animal) { pc->animals.emplace_back(&animal); }
    Color colour(int i) const { return markers[static_cast<size_t>(i)]->getComponent<Image>()->color; }
};

TEST_F(RadarFixture, EachNearAnimalShowsItsTemperAndFarOnesStayClear) {
    buildRadar(4);
    placeBird({0, 0, 0});
    BotController& calm = bot("BotRabbit", {0, 0, 10});
    BotController& angry = bot("BotFox", {10, 0, 0}, [](BotController& b) { b.agressive = true; });
    GameObject& stranger = object("Stranger", "Animal");
    stranger.transform().setPosition({0, 0, -10});
    GameObject& far = object("Far", "Animal");
    // Just out of range: 71 * 71 = 5041, above the limit of 4950. The stranger is near but has no
    // BotController, and so shows green.
    far.transform().setPosition({0, 0, 71});
    for (GameObject* o : {&calm.gameObject(), &angry.gameObject(), &stranger, &far}) list(*o);
    holdOutsidePlay();  // the bots stand still
    frames(1);
    EXPECT_EQ(colour(0), kYellow);
    EXPECT_EQ(colour(1), kRed);
    EXPECT_EQ(colour(2), kGreen);
    EXPECT_EQ(colour(3), kClear);
}

TEST_F(RadarFixture, TheRangeEndsJustBelowASquaredDistanceOf4950) {
    struct Case { float sqrDistance; bool shown; };
    // The limit itself is already out of range. The third animal comes after the hidden one, to
    // show that a far animal does not end the list or shift the later markers.
    const Case cases[] = {{4949, true}, {4950, false}, {100, true}};
    buildRadar(3);
    placeBird({0, 0, 0});
    for (const Case& c : cases) {
        GameObject& o = object("a", "Animal");
        o.transform().setPosition({0, 0, std::sqrt(c.sqrDistance)});
        list(o);
    }
    frames(1);
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(colour(int(i)) == kClear, !cases[i].shown) << cases[i].sqrDistance;
}

TEST_F(RadarFixture, AHurtBotTurnsFromYellowToRed) {
    buildRadar(1);
    BotController& b = bot("BotRabbit", {0, 0, 20});
    list(b.gameObject());
    frames(1);
    EXPECT_EQ(colour(0), kYellow);
    // Any loss of health counts as a provocation here, even a single point on a calm bot.
    b.healthCurrent -= 1;
    frames(2);
    EXPECT_EQ(colour(0), kRed);
}

TEST_F(RadarFixture, AnimalsBeyondTheMarkersAndRemovedOnesAreSkipped) {
    buildRadar(40);
    std::vector<GameObject*> all;
    // Five animals more than markers; the surplus must be left out without harm.
    for (int i = 0; i < 45; ++i) {
        GameObject& o = object("animal", "Animal");
        o.transform().setPosition({0, 0, 5});
        list(o);
        all.push_back(&o);
    }
    engine.destroy(*all[3]);
    frames(2);
    // The removed animal's entry keeps its place: were the list closed up, the next animal would
    // turn marker 3 green.
    EXPECT_EQ(colour(3), kClear) << "removed";
    for (int i : {0, 1, 39}) EXPECT_EQ(colour(i), kGreen) << i;
    EXPECT_EQ(radar->animalCap(), 40);
}

TEST_F(RadarFixture, TheDialTurnsWithTheBirdAndAheadIsUp) {
    buildRadar(1);
    placeBird({0, 0, 0});
    // Turned to face +x, which puts the animal at x = 35 straight ahead.
    body->transform().setEulerAngles({0, 90, 0});
    GameObject& o = object("east", "Animal");
    o.transform().setPosition({35, 0, 0});
    list(o);
    frames(1);
    EXPECT_NEAR(radar->a, 90, 1e-3);
    EXPECT_NEAR(radar->transform().localEulerAngles().z, 90, 1e-3);
    Vec2 at = markers[0]->getComponent<UiRect>()->offset;
    EXPECT_NEAR(at.x, 0, 0.5f);
    // The offset's y grows downwards, so above the centre is negative.
    EXPECT_LT(at.y, -30) << "the animal ahead of the bird shows above the centre";
}

TEST_F(RadarFixture, TheRadarsMarkersCapTheSpawnersAnimals) {
    buildRadar(7);
    GameObject& spawner = object("SpawnBot0");
    auto& s = spawner.addComponent<SpawnBot>();
    s.max = 24;
    frames(1);
    // The spawner asked for 24 and is cut to the radar's 7 markers, though the test does not
    // connect the two.
    EXPECT_EQ(s.max, 7);
}

}  // namespace
