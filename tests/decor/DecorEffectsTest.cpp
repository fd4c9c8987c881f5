#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "decor/CameraShake.h"
#include "decor/DayAndNight.h"
#include "decor/Optimizer.h"
#include "decor/panpam.h"
#include "platform/anim/Animation.h"
#include "platform/core/Engine.h"
#include "platform/view/EnvironmentLight.h"

using namespace bl;

namespace {

constexpr double kFrame = 1.0 / 40;
constexpr float kPi = std::numbers::pi_v<float>;

TEST(DayAndNight, TheSkyAndAmbientLightSwingFromDayToNightAndBack) {
    Engine engine;
    DayAndNight& cycle = engine.createObject("DayAndNight").addComponent<DayAndNight>();
    struct Case {
        float t, exposure;
    };
    const Case cases[] = {{0, 1.0f}, {kPi / 0.01f / 2, 0.6f}, {kPi / 0.01f, 0.2f}, {2 * kPi / 0.01f, 1.0f}};
    for (const Case& c : cases) EXPECT_NEAR(cycle.exposureAt(c.t), c.exposure, 1e-4) << "t " << c.t;

    engine.tick(kFrame);
    EnvironmentLight* light = cycle.getComponent<EnvironmentLight>();
    ASSERT_NE(light, nullptr) << "a scene without a light knob gets one";
    EXPECT_NEAR(light->skyExposure, 1.0f, 1e-3);
    EXPECT_NEAR(light->ambientExposure, 1.0f, 1e-3);
    EXPECT_NEAR(cycle.DayFrequency, kPi / 300, 1e-6);
}

TEST(DayAndNight, TheCycleRunsOnRealTimeWhileTheGameIsPaused) {
    Engine engine;
    EnvironmentLight& light = engine.createObject("Sky").addComponent<EnvironmentLight>();
    DayAndNight& cycle = engine.createObject("DayAndNight").addComponent<DayAndNight>();
    engine.setTimeScale(0);
    int frames = static_cast<int>(std::round(kPi / 0.01f / kFrame));  // about 314 s
    for (int f = 0; f < frames; ++f) engine.tick(kFrame);
    EXPECT_NEAR(cycle.t, kPi / 0.01f, 0.05f);
    EXPECT_NEAR(cycle.exposure, 0.2f, 1e-3);
    EXPECT_NEAR(light.skyExposure, 0.2f, 1e-3) << "the scene's own light is the one turned";
    EXPECT_NEAR(light.ambientExposure, 0.2f, 1e-3);
}

// What the lit shader makes of a surface under the knob's light, with the game scene's sun
// (1.1 along -0.4, -1, 0.3), ambient strength (0.55) and a follow camera 25 degrees up:
// the luminance on screen, 0..1.
float litLuminance(const EnvironmentLight& l, Color albedo, Vec3 n) {
    const Vec3 toSun = Vec3{0.4f, 1, -0.3f}.normalized();
    const Vec3 toEye = Vec3{0, std::sin(25 * kPi / 180), -std::cos(25 * kPi / 180)};
    const Color sun{1.1f, 1.056f, 0.968f, 1};
    n = n.normalized();
    float diffuse = std::max(dot(n, toSun), 0.0f), fromSky = 0.8f + 0.2f * n.y;
    float edge = 1 - std::abs(dot(n, toEye));
    float rim = edge * edge * edge * (1 - std::clamp(n.y, 0.0f, 1.0f));
    auto channel = [&](float a, float amb, float s, float r) {
        return a * (amb * 0.55f * l.ambientExposure * fromSky + s * diffuse) * l.exposure + r * rim;
    };
    return 0.2126f * channel(albedo.r, l.ambient.r, sun.r, l.rim.r) +
           0.7152f * channel(albedo.g, l.ambient.g, sun.g, l.rim.g) +
           0.0722f * channel(albedo.b, l.ambient.b, sun.b, l.rim.b);
}

// The ground once stayed lit by day under a near-black sky, then sank with it until a black dog
// on the grass could not be found at midnight. The ground still dims with the sky, to between a
// quarter and 40 % of its daylight at the darkest point (the sky is at a fifth); a black animal
// stays at least 0.1 darker than the grass (25 steps in 255, the least that reads at a glance
// on a phone), and its outline catches the moon, at least 0.08 brighter than its body.
TEST(DayAndNight, AtNightTheGroundDimsYetABlackDogStandsOutOnIt) {
    const Color grass{0.36f, 0.58f, 0.24f, 1}, dog{0.165f, 0.165f, 0.19f, 1};
    const Vec3 up{0, 1, 0}, flank{0, 0.3f, -1}, outline{-1, 0, 0.25f};
    struct Case { float seconds; bool darkest; };
    const Case cases[] = {{0, false}, {kPi / 0.01f / 2, false}, {kPi / 0.01f * 0.75f, false}, {kPi / 0.01f, true}};
    float day = 0, last = 2;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        Engine engine;
        EnvironmentLight& light = engine.createObject("Sky").addComponent<EnvironmentLight>();
        light.ambient = {0x8c / 255.0f, 0x9b / 255.0f, 0xb0 / 255.0f, 1};
        DayAndNight& cycle = engine.createObject("DayAndNight").addComponent<DayAndNight>();
        engine.tick(kFrame);
        cycle.t = c.seconds - float(kFrame);
        engine.tick(kFrame);
        float ground = litLuminance(light, grass, up);
        if (c.seconds == 0) day = ground;
        EXPECT_LT(ground, last + 1e-4f) << "the ground never brightens as the sky darkens";
        last = ground;
        EXPECT_GT(ground - litLuminance(light, dog, flank), 0.1f) << "a black dog on the grass";
        if (c.darkest) {
            EXPECT_NEAR(light.skyExposure, 0.2f, 1e-3);
            EXPECT_GT(ground / day, 0.25f);
            EXPECT_LT(ground / day, 0.4f);
            EXPECT_GT(litLuminance(light, dog, outline) - litLuminance(light, dog, flank), 0.08f);
        }
    }
}

TEST(DayAndNight, TheSpeedSetInContentIsTheOneTheCycleStartsWith) {
    Engine engine;
    DayAndNight& cycle = engine.createObject("DayAndNight").addComponent<DayAndNight>();
    cycle.timeNull = 0.02f;
    engine.tick(kFrame);
    EXPECT_FLOAT_EQ(cycle.timeNight, 0.02f);
}

// Ten objects on a line along x, 10 m apart, and the switch at the origin.
struct OptimizerTest : testing::Test {
    Engine engine;
    std::vector<GameObject*> trees;
    Optimizer* optimizer = nullptr;

    void build(int steps, float dist) {
        for (int i = 0; i < 10; ++i) {
            GameObject& t = engine.createObject("tree" + std::to_string(i));
            t.setTag("Scenery");
            t.transform().setPosition({10.0f * i, 3, 0});
            trees.push_back(&t);
        }
        engine.createObject("rock").transform().setPosition({500, 0, 0});  // untagged: never touched
        optimizer = &engine.createObject("Optimizer").addComponent<Optimizer>();
        optimizer->tag = "Scenery";
        optimizer->steps = steps;
        optimizer->dist = dist;
    }
    int shown() const {
        int n = 0;
        for (GameObject* t : trees) n += t->activeSelf();
        return n;
    }
};

TEST_F(OptimizerTest, OnlyStepsObjectsAreVisitedAFrameAndFarOnesGoOff) {
    build(3, 35 * 35);  // trees 0 to 3 are near
    engine.tick(kFrame);
    // The first frame visits trees 1, 2 and 3: all near, so nothing changes yet.
    EXPECT_EQ(shown(), 10);
    engine.tick(kFrame);  // 4, 5, 6
    EXPECT_EQ(shown(), 7);
    EXPECT_FALSE(trees[4]->activeSelf());
    EXPECT_TRUE(trees[7]->activeSelf());
    engine.tick(kFrame);  // 7, 8, 9
    engine.tick(kFrame);  // 0, 1, 2
    EXPECT_EQ(shown(), 4);
    EXPECT_TRUE(engine.find("rock")->activeSelf());
}

TEST_F(OptimizerTest, ObjectsSwitchBackOnWhenTheSwitchComesNear) {
    build(10, 15 * 15);
    engine.tick(kFrame);
    EXPECT_EQ(shown(), 2);
    optimizer->transform().setPosition({90, 0, 0});
    engine.tick(kFrame);
    EXPECT_EQ(shown(), 2);
    EXPECT_TRUE(trees[9]->activeSelf());
    EXPECT_TRUE(trees[8]->activeSelf());
    EXPECT_FALSE(trees[0]->activeSelf());
}

TEST_F(OptimizerTest, MoreStepsThanObjectsAndRemovedObjectsAreHarmless) {
    build(25, 15 * 15);
    engine.tick(kFrame);
    engine.destroy(*trees[1]);
    trees.erase(trees.begin() + 1);
    engine.tick(kFrame);
    engine.tick(kFrame);
    EXPECT_EQ(shown(), 1);
    EXPECT_EQ(optimizer->x, (3 * 25) % 10);
}

TEST(CameraShake, WithBothRadiiZeroTheObjectStaysWhereItStarted) {
    Engine engine;
    GameObject& cam = engine.createObject("Camera");
    cam.transform().setPosition({1, 2, 3});
    CameraShake& shake = cam.addComponent<CameraShake>();
    shake.bigRadius = 0;
    shake.smallRadius = 0;
    for (int f = 0; f < 20; ++f) engine.tick(kFrame);
    EXPECT_EQ(cam.transform().position(), (Vec3{1, 2, 3}));
}

TEST(CameraShake, TheSwayStaysInItsRadiiAndStandsStillWhilePaused) {
    Engine engine;
    GameObject& cam = engine.createObject("Camera");
    cam.transform().setPosition({1, 2, 3});
    cam.addComponent<CameraShake>();
    float reach = 0;
    for (int f = 0; f < 400; ++f) {
        engine.tick(kFrame);
        Vec3 d = cam.transform().position() - Vec3{1, 2, 3};
        EXPECT_EQ(d.z, 0);
        reach = std::max({reach, std::abs(d.x), std::abs(d.y)});
    }
    EXPECT_GT(reach, 0.05f);
    EXPECT_LE(reach, 3.5f);
    Vec3 before = cam.transform().position();
    engine.setTimeScale(0);
    for (int f = 0; f < 10; ++f) engine.tick(kFrame);
    EXPECT_EQ(cam.transform().position(), before);
}

// An animal on display with a short "idle" and a long "walk".
TEST(panpam, ARunningIdleClipFinishesBeforeTheNextRandomClipStarts) {
    Engine engine;
    GameObject& deer = engine.createObject("deer");
    Animation& anim = deer.addComponent<Animation>();
    anim.clips = {{"idle", 0.5f, false, {}}, {"kopito", 0.5f, false, {}}};
    panpam& idle = deer.addComponent<panpam>();
    idle.nameAnim = {"idle", "kopito"};
    anim.play("idle");
    engine.tick(kFrame);
    EXPECT_EQ(anim.current(), "idle");
    EXPECT_TRUE(anim.isPlaying("idle"));
    int starts = 0;
    for (int f = 0; f < 200; ++f) {
        bool wasPlaying = anim.isPlaying("idle") || anim.isPlaying("kopito");
        engine.tick(kFrame);
        bool playing = anim.isPlaying("idle") || anim.isPlaying("kopito");
        if (!wasPlaying && playing) ++starts;
    }
    // Each clip lasts 0.5 s: about one new clip every 21 frames, never one on top of another.
    EXPECT_GE(starts, 8);
    EXPECT_LE(starts, 10);
}

TEST(panpam, AnEmptyListDoesNothing) {
    Engine engine;
    GameObject& deer = engine.createObject("deer");
    Animation& anim = deer.addComponent<Animation>();
    anim.clips = {{"walk", 1, true, {}}};
    deer.addComponent<panpam>();
    engine.tick(kFrame);
    EXPECT_FALSE(anim.isPlaying("walk"));
}

}  // namespace
