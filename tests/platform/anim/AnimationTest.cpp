/*
 * Plays hand-made clips on a small bird and reads the transforms of its parts back to see what the
 * animation player did. The fixture builds the engine, a camera, the bird and its Wing, and gives
 * the player three clips. Tests start one with play or crossFade, advance the engine in fixed
 * steps of 1/40 s, and compare poses with known key values or with sampleKeys. The last test moves
 * the camera away to count how often a part nobody reads is posed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <tuple>

#include "platform/anim/Animation.h"
#include "platform/core/Engine.h"
#include "platform/view/CameraView.h"

using namespace bl;

namespace {

struct Anim : testing::Test {
    // Declared before the references below, which are initialised from it in declaration order.
    Engine engine;
    // Beside the bird: far from every camera, parts the game does not read are posed less often.
    GameObject& camera = engine.createObject("Camera");
    CameraView& lens = camera.addComponent<CameraView>();
    GameObject& bird = engine.createObject("bird");
    GameObject& wing = engine.createObject("Wing", &bird);
    Animation& anim = bird.addComponent<Animation>();

    Anim() {
        // A track holds a path, then position, rotation and scale keys, and a key is time, x, y,
        // z. Flap turns Wing to 90 degrees at 0.5 s and back to 0 at 1 s, so 20 ticks from the
        // start land on the peak.
        AnimationClip flap{"Flap", 1.0f, true, {{"Wing", {}, {{0, 0, 0, 0}, {0.5f, 0, 0, 90}, {1, 0, 0, 0}}, {}}}};
        AnimationClip idle{"Idle", 1.0f, true, {{"Wing", {}, {{0, 0, 0, 0}}, {}}}};
        AnimationClip land{"Land", 0.5f, false, {{"Wing", {{0, 0, 0, 0}, {0.5f, 0, 1, 0}}, {}, {}}}};
        // The order matters: a later test extends Flap as clips[0].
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
    // Set after play, so the new speed has to reach a clip that is already running.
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
    // Flap stood at 90 and Idle holds 0, so a value well inside that range shows that both clips
    // count. The bounds are loose and do not fix the shape of the blend.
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
    // One second, twice the length of Land, so the clip has long ended when its last key is
    // checked.
    frames(40);
    EXPECT_NEAR(wing.transform().localPosition().y, 1, 1e-4f);
    EXPECT_FALSE(anim.isPlaying("Land"));
}

TEST_F(Anim, APlayerPosesItsPartsAsASearchOfTheKeysFromTheStartWouldWhenTimeGoesOnOrWrapsBack) {
    // Keys at one time, and keys out of order.
    const std::vector<AnimationKey> steps = {{0, 0, 0, 0}, {0.25f, 4, 0, 0}, {0.5f, -2, 1, 0}, {0.5f, 3, 1, 0},
                                             {0.6f, 1, 1, 1}, {0.75f, 0, 2, 0}, {1, 8, 0, -1}};
    // The first key is at 0.1 and the last at 0.9, so times before and after the keys are sampled
    // too.
    const std::vector<AnimationKey> grow = {{0.1f, 1, 1, 1}, {0.9f, 2, 3, 4}};
    const std::vector<AnimationKey> jumbled = {{0, 1, 1, 1}, {0.5f, 0, 0, 0}, {0.25f, 2, 2, 2}};
    // Guards the test data: one list must count as ordered and the other must not, or only one
    // kind would be tested.
    ASSERT_TRUE(keysInOrder(steps));
    ASSERT_FALSE(keysInOrder(jumbled));
    GameObject& tail = engine.createObject("Tail", &bird);
    wing.transform().setLocalPosition({1, 2, 3});
    tail.transform().setLocalPosition({5, 5, 5});
    AnimationClip walk{"Walk", 1.0f, true, {{"Wing", steps, {}, grow}, {"Tail", jumbled, {}, {}}}};
    anim.clips.push_back(walk);
    // A tick moves the clip by 0.025 * 1.3 = 0.0325 s, so 100 ticks cover 3.25 s and wrap the
    // one-second clip three times.
    anim.setSpeed("Walk", 1.3f);
    ASSERT_TRUE(anim.play("Walk"));
    float time = 0;
    for (int frame = 0; frame < 100; ++frame) {
        engine.tick(1.0 / 40);
        // Uses the engine's own delta, so the expected time adds up from the same steps as the
        // player's.
        time += engine.time().deltaTime * 1.3f;
        float t = walk.localTime(time);
        for (auto [part, keys, rest] :
             {std::tuple{&wing, &steps, Vec3{1, 2, 3}}, std::tuple{&tail, &jumbled, Vec3{5, 5, 5}}}) {
            // Samples the keys afresh for this time, with the part's starting position as the
            // fallback, and so depends on nothing from earlier frames.
            Vec3 want = sampleKeys(*keys, t, rest);
            Vec3 got = part->transform().localPosition();
            EXPECT_NEAR(got.x, want.x, 1e-4f) << part->name() << " at " << t;
            EXPECT_NEAR(got.y, want.y, 1e-4f) << part->name() << " at " << t;
            EXPECT_NEAR(got.z, want.z, 1e-4f) << part->name() << " at " << t;
        }
        Vec3 size = wing.transform().localScale(), wantSize = sampleKeys(grow, t, {1, 1, 1});
        EXPECT_NEAR(size.z, wantSize.z, 1e-4f) << t;
    }
}

TEST_F(Anim, AnAnimatedPartThatIsRemovedIsLeftAloneWhileTheOthersPlayOn) {
    GameObject& tail = engine.createObject("Tail", &bird);
    // Added to Flap before it plays, so the clip drives Tail when that object is destroyed four
    // frames later.
    anim.clips[0].tracks.push_back({"Tail", {}, {{0, 0, 0, 0}, {0.5f, 0, 90, 0}, {1, 0, 0, 0}}, {}});
    anim.play("Flap");
    frames(4);
    engine.destroy(tail);
    frames(16);
    EXPECT_NEAR(roll(), 90, 0.5f);
    EXPECT_EQ(bird.transform().find("Tail"), nullptr);
}

// Far from every camera (or with none) the parts the game reads stay exact at every frame: one
// it asked for, the parts above it, and one above a collider's transform; the others are posed
// every 2nd, 4th or 8th frame, as exactly as ever when they are.
TEST_F(Anim, FarFromTheCamerasOnlyThePartsTheGameReadsArePosedAtEveryFrame) {
    GameObject& neck = engine.createObject("Neck", &bird);
    GameObject& head = engine.createObject("Head", &neck);
    GameObject& leg = engine.createObject("Leg", &bird);
    engine.createObject("Foot", &leg).transform().watchMoves();  // as a collider's is
    auto turn = [](const char* path) {
        return AnimationTrack{path, {}, {{0, 0, 0, 0}, {4, 0, 0, 360}}, {}};  // 90 degrees a second
    };
    anim.clips = {{"Turn", 4.0f, true, {turn("Wing"), turn("Neck"), turn("Neck/Head"), turn("Leg")}}};
    // Covers Head and, through it, its parent Neck. Leg is kept exact by the watched Foot below
    // it, which leaves Wing as the only part that may be skipped.
    anim.keepExact(head.transform());
    ASSERT_TRUE(anim.play("Turn"));

    struct Case {
        const char* camera;
        float distance;  // < 0: none
        int wingPoses;   // of 16 frames
    };
    const Case cases[] = {{"beside it", 0, 16}, {"40 m away", 40, 8}, {"100 m away", 100, 4},
                          {"500 m away", 500, 2}, {"none", -1, 2}};
    int frame = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.camera);
        camera.setActive(c.distance >= 0);
        camera.transform().setPosition({0, 0, c.distance});
        int wingPoses = 0;
        // 16 is a multiple of 2, 4 and 8, so the counts come out whole: 8, 4 and 2 poses.
        for (int i = 0; i < 16; ++i) {
            float before = roll();
            frames(1);
            ++frame;
            // The frame count runs on across the cases because the clip is never restarted. 80
            // frames are 2 s, or 180 degrees, so the angle does not wrap.
            float expected = std::fmod(90.0f * static_cast<float>(frame) / 40, 360.0f);
            auto at = [&](const GameObject& part) { return part.transform().localEulerAngles().z; };
            EXPECT_NEAR(at(neck), expected, 1e-2f);
            EXPECT_NEAR(at(head), expected, 1e-2f);
            EXPECT_NEAR(at(leg), expected, 1e-2f);
            // A frame turns the part by 90 / 40 = 2.25 degrees, so an unchanged angle means that
            // Wing was not posed.
            if (roll() != before) {
                ++wingPoses;
                EXPECT_NEAR(roll(), expected, 1e-2f);
            }
        }
        EXPECT_EQ(wingPoses, c.wingPoses);
    }
}
