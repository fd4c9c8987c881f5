#include <gtest/gtest.h>

#include "platform/anim/Animation.h"
#include "platform/core/Engine.h"

using namespace bl;

namespace {

struct Anim : testing::Test {
    Engine engine;
    GameObject& bird = engine.createObject("bird");
    GameObject& wing = engine.createObject("Wing", &bird);
    Animation& anim = bird.addComponent<Animation>();

    Anim() {
        AnimationClip flap{"Flap", 1.0f, true, {{"Wing", {}, {{0, 0, 0, 0}, {0.5f, 0, 0, 90}, {1, 0, 0, 0}}, {}}}};
        AnimationClip idle{"Idle", 1.0f, true, {{"Wing", {}, {{0, 0, 0, 0}}, {}}}};
        AnimationClip land{"Land", 0.5f, false, {{"Wing", {{0, 0, 0, 0}, {0.5f, 0, 1, 0}}, {}, {}}}};
        anim.clips = {flap, idle, land};
        anim.defaultFadeTime = 0.2f;
    }
    float roll() { return wing.transform().localEulerAngles().z; }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.tick(1.0 / 40);
    }
};

}  // namespace

TEST_F(Anim, PlayingAClipMovesThePartAlongItsKeys) {
    ASSERT_TRUE(anim.play("Flap"));
    frames(20);  // half a second
    EXPECT_NEAR(roll(), 90, 0.5f);
    EXPECT_TRUE(anim.isPlaying("Flap"));
    EXPECT_FALSE(anim.play("Nope"));
}

TEST_F(Anim, ClipSpeedScalesPlayback) {
    anim.play("Flap");
    anim.setSpeed("Flap", 2);
    frames(10);  // a quarter second at double speed
    EXPECT_NEAR(roll(), 90, 0.5f);
    anim.setAllSpeeds(1);
    EXPECT_FLOAT_EQ(anim.speed("Flap"), 1);
}

TEST_F(Anim, CrossFadeBlendsOverTheFadeTime) {
    anim.play("Flap");
    frames(20);
    anim.crossFade("Idle");
    frames(4);  // half of the 0.2 s fade
    float mid = roll();
    EXPECT_GT(mid, 5);
    EXPECT_LT(mid, 85);
    frames(8);
    EXPECT_NEAR(roll(), 0, 0.5f);
    EXPECT_EQ(anim.current(), "Idle");
    EXPECT_FALSE(anim.isPlaying("Flap"));
}

TEST_F(Anim, AClipThatDoesNotLoopHoldsItsLastPoseAndEnds) {
    anim.play("Land");
    frames(40);
    EXPECT_NEAR(wing.transform().localPosition().y, 1, 1e-4f);
    EXPECT_FALSE(anim.isPlaying("Land"));
}

TEST(AnimationKeys, ACursorGivesTheSameSamplesAsASearchFromTheStartWhenTimeGoesOnOrWrapsBack) {
    const std::vector<std::vector<float>> keys = {{0, 0, 0, 0}, {0.25f, 4, 0, 0}, {0.5f, -2, 1, 0}, {0.5f, 3, 1, 0},
                                                  {0.75f, 0, 2, 0}, {1, 8, 0, -1}};
    ASSERT_TRUE(keysInOrder(keys));
    size_t cursor = 0;
    for (float t : {0.1f, 0.3f, 0.5f, 0.6f, 0.74f, 0.9f, 1.2f, 0.05f, 0.49f, 0.2f, 0.8f, -1.0f, 0.76f}) {
        Vec3 plain = sampleKeys(keys, t, {9, 9, 9});
        Vec3 kept = sampleKeys(keys, t, {9, 9, 9}, &cursor);
        EXPECT_EQ(plain.x, kept.x) << t;
        EXPECT_EQ(plain.y, kept.y) << t;
        EXPECT_EQ(plain.z, kept.z) << t;
    }
    EXPECT_FALSE(keysInOrder({{0, 1, 1, 1}, {0.5f, 0, 0, 0}, {0.25f, 2, 2, 2}}));
}

TEST_F(Anim, AnAnimatedPartThatIsRemovedIsLeftAloneWhileTheOthersPlayOn) {
    GameObject& tail = engine.createObject("Tail", &bird);
    anim.clips[0].tracks.push_back({"Tail", {}, {{0, 0, 0, 0}, {0.5f, 0, 90, 0}, {1, 0, 0, 0}}, {}});
    anim.play("Flap");
    frames(4);
    engine.destroy(tail);
    frames(16);
    EXPECT_NEAR(roll(), 90, 0.5f);
    EXPECT_EQ(bird.transform().find("Tail"), nullptr);
}
