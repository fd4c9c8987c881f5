/*
 * Checks a chase camera at two levels. The rig tests call its maths directly on a camera outside
 * any scene, with fixed dimensions, so expected positions can be worked out by hand. The scene
 * tests tick an engine holding a tagged bird and a camera, move the bird between frames and read
 * back where the camera went. Terrain and colliders are added before the first tick where a test
 * needs them.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "decor/FollowCamera.h"
#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/terrain/Terrain.h"

using namespace bl;

namespace {

constexpr double kFrame = 1.0 / 40;

// The rig's maths on a camera that is not in a scene.
void shape(FollowCamera& c) {
    c.distance = 6;
    c.height = 2;
    c.lookAhead = 3;
    c.lookHeight = 1;
    c.flightPitch = 0.5f;
    c.maxPitch = 30;
}

// The constructor does not tick, so a test can still add ground or obstacles before the camera's
// first frame, which places it without easing.
struct FollowScene : testing::Test {
    Engine engine;
    GameObject& bird = engine.createObject("Player");
    FollowCamera& camera = engine.createObject("Camera").addComponent<FollowCamera>();

    FollowScene() {
        bird.setTag("Player");
        camera.smoothing = 0.2f;
    }
    void run(int frames) {
        for (int i = 0; i < frames; ++i) engine.tick(kFrame);
    }
    Vec3 cameraPosition() const { return camera.transform().position(); }
};

}  // namespace

TEST(FollowCameraRig, OnFootItSitsBehindAndAboveAndLooksAheadOfTheBird) {
    FollowCamera c;
    shape(c);
    Vec3 heading = FollowCamera::levelHeading(Vec3::right(), Vec3::forward());
    FollowCamera::Frame f = c.desiredFrame({10, 0, 0}, Vec3::right(), heading, false);
    // The bird is at x = 10 heading along +x: 6 behind gives 10 - 6 = 4, and 3 ahead gives 10 + 3
    // = 13. Heights 2 and 1 are added to the bird's own 0.
    EXPECT_EQ(f.position, (Vec3{4, 2, 0}));
    EXPECT_EQ(f.lookAt, (Vec3{13, 1, 0}));
}

TEST(FollowCameraRig, OnFootTheBirdsPitchIsIgnoredAndInFlightPartlyFollowed) {
    FollowCamera c;
    shape(c);
    Vec3 climbing = Vec3{0, 1, 1}.normalized();  // 45 degrees up
    Vec3 heading = FollowCamera::levelHeading(climbing, Vec3::forward());
    // The heading drops the vertical part and is scaled back to length 1, so a 45 degree climb
    // still heads straight forward.
    EXPECT_EQ(heading, Vec3::forward());
    FollowCamera::Frame walking = c.desiredFrame({}, climbing, heading, false);
    EXPECT_NEAR(walking.position.y, 2, 1e-5);
    FollowCamera::Frame flying = c.desiredFrame({}, climbing, heading, true);
    EXPECT_NEAR(flying.position.y, walking.position.y, 1e-5) << "a climb keeps the camera level: the horizon stays";
    c.maxClimbPitch = 10;  // a climb tilts the camera up no further than this
    FollowCamera::Frame capped = c.desiredFrame({}, climbing, heading, true);
    // Half of the 45 degree climb is 22.5, cut to 10 by the climb limit. The camera sinks by 6 *
    // sin(10) = 1.04, from 2 to about 0.96, and its look point rises.
    EXPECT_NEAR(capped.position.y, 2 - 6 * std::sin(10 * kDegToRad), 1e-4);
    EXPECT_GT(capped.lookAt.y, walking.lookAt.y);

    // Half of a 45 degree dive: the camera rises above its level height to look down it.
    Vec3 diving = Vec3{0, -1, 1}.normalized();
    FollowCamera::Frame down = c.desiredFrame({}, diving, heading, true);
    float tilt = 22.5f * kDegToRad;
    // With a tilt of 22.5 degrees the 6 units of distance split into about 2.30 up and 5.54 back,
    // so the camera is near y = 4.30, z = -5.54.
    EXPECT_NEAR(down.position.y, 2 + 6 * std::sin(tilt), 1e-4);
    EXPECT_NEAR(down.position.z, -6 * std::cos(tilt), 1e-4);
    // Dives have their own limit: 22.5 is now cut to 10, which leaves the camera at about 2 + 1.04
    // = 3.04.
    c.maxPitch = 10;
    EXPECT_NEAR(c.desiredFrame({}, diving, heading, true).position.y, 2 + 6 * std::sin(10 * kDegToRad), 1e-4);
}

TEST(FollowCameraRig, ABirdFacingStraightUpKeepsTheLastHeading) {
    Vec3 previous = Vec3{1, 0, 1}.normalized();
    EXPECT_EQ(FollowCamera::levelHeading({0, 1, 0}, previous), previous);
    // The level part need not be exactly zero: 0.01 is already too short to give a dependable
    // direction, so the previous heading is kept.
    EXPECT_EQ(FollowCamera::levelHeading({0, -1, 0.01f}, previous), previous);
    // A steep dive with a clear level part does set the heading: (3, -4, 0) flattens to (3, 0, 0)
    // and becomes (1, 0, 0).
    Vec3 h = FollowCamera::levelHeading({3, -4, 0}, previous);
    EXPECT_NEAR(h.x, 1, 1e-6);
    EXPECT_EQ(h.y, 0);
}

TEST(FollowCameraRig, EasingDoesNotDependOnTheFrameRate) {
    float one = FollowCamera::easing(0.1f, 0.2f);
    float half = FollowCamera::easing(0.05f, 0.2f);
    // Two half steps close the same share of the gap as one whole step.
    EXPECT_NEAR(1 - (1 - half) * (1 - half), one, 1e-6);
    // The two ends of the range: no smoothing closes the whole gap in one step, and no elapsed
    // time closes none of it.
    EXPECT_EQ(FollowCamera::easing(0.1f, 0), 1);
    EXPECT_EQ(FollowCamera::easing(0, 0.2f), 0);
}

TEST(FollowCameraRig, AboveGroundLiftsOnlyWhatIsTooLow) {
    // With ground at 0 and a clearance of 1, a height of 0.5 is raised to 1 while 5 is left alone;
    // x and z do not change.
    EXPECT_EQ(FollowCamera::aboveGround({1, 0.5f, 2}, 0, 1), (Vec3{1, 1, 2}));
    EXPECT_EQ(FollowCamera::aboveGround({1, 5, 2}, 0, 1), (Vec3{1, 5, 2}));
}

TEST_F(FollowScene, TheCameraStartsOnItsMarkThenEasesAfterTheBird) {
    run(1);
    EXPECT_NEAR(distance(cameraPosition(), Vec3{0, camera.height, -camera.distance}), 0, 1e-4);
    bird.transform().setPosition({0, 0, 10});
    run(1);
    float z = cameraPosition().z;
    EXPECT_GT(z, -camera.distance);
    // One frame is 0.025 s against a smoothing of 0.2 s, so the camera has moved but is still more
    // than 1 unit short.
    EXPECT_LT(z, 10 - camera.distance - 1);  // still well behind its mark
    // 80 frames are 2 s, ten times the smoothing value, enough to close a gap of 10 to within
    // 0.01.
    run(80);
    EXPECT_NEAR(cameraPosition().z, 10 - camera.distance, 1e-2);
    // It looks at the bird.
    Vec3 toBird = (bird.transform().position() - cameraPosition()).normalized();
    EXPECT_GT(dot(camera.transform().forward(), toBird), 0.95f);
}

TEST_F(FollowScene, WhileTheGameIsPausedTheCameraStandsStill) {
    run(1);
    Vec3 before = cameraPosition();
    // The engine goes on ticking at time scale 0, so the camera must hold still by itself although
    // its target has moved.
    engine.setTimeScale(0);
    bird.transform().setPosition({0, 0, 10});
    run(10);
    EXPECT_EQ(cameraPosition(), before);
}

TEST_F(FollowScene, TheCameraNeverDipsUnderAHillBehindTheBird) {
    GameObject& ground = engine.createObject("Terrain");
    Terrain& terrain = ground.addComponent<Terrain>();
    terrain.size = 100;
    terrain.resolution = 51;
    terrain.hillHeight = 0;
    terrain.features = {{{0, -8}, 8, 12}};  // a 12 m hill right where the camera wants to be
    camera.groundClearance = 1;
    for (int i = 0; i < 40; ++i) {
        run(1);
        Vec3 p = cameraPosition();
        // Checked after each frame, not just at the end, because an eased path could cut through
        // the slope on its way to a valid position. The 0.001 below the clearance of 1 allows for
        // float rounding.
        ASSERT_GE(p.y, terrain.heightAt(p.x, p.z) + 0.999f) << "frame " << i;
    }
    bird.transform().setPosition({0, 0, 30});  // moving away over the hill
    for (int i = 0; i < 40; ++i) {
        run(1);
        Vec3 p = cameraPosition();
        ASSERT_GE(p.y, terrain.heightAt(p.x, p.z) + 0.999f) << "frame " << i;
    }
}

TEST_F(FollowScene, AFarJumpOfTheBirdMovesTheCameraAtOnce) {
    run(1);
    // A move of 10 is eased in an earlier test, while 500 must be covered in a single frame.
    bird.transform().setPosition({500, 0, 0});
    run(1);
    EXPECT_NEAR(cameraPosition().x, 500, 1e-3);
}

TEST_F(FollowScene, ATreeBetweenTheCameraAndTheBirdPullsTheCameraIn) {
    GameObject& trunk = engine.createObject("Tree");
    trunk.transform().setPosition({0, 1, -4});
    // The box is 0.5 thick around z = -4, so its face towards the bird is at -3.75; the camera has
    // to end up nearer than that.
    trunk.addComponent<BoxCollider>().size = {4, 10, 0.5f};
    run(40);
    Vec3 p = cameraPosition();
    EXPECT_GT(p.z, -4 + 0.25f) << "in front of the trunk, not behind or inside it";
    Vec3 toBird = (bird.transform().position() - p).normalized();
    EXPECT_GT(dot(camera.transform().forward(), toBird), 0.9f) << "and still looking at the bird";
}

TEST_F(FollowScene, InAClimbTheCameraStaysLevelBehindThePath) {
    Vec3 at{0, 0, 0};
    bird.transform().setEulerAngles({-80, 0, 0});  // nose nearly straight up
    for (int i = 0; i < 80; ++i) {
        // At 40 frames a second this is 8 units up and 2 forward per second: steep, but with
        // enough forward motion for "behind the path" to have a meaning.
        at += Vec3{0, 0.2f, 0.05f};
        bird.transform().setPosition(at);
        run(1);
    }
    camera.flyHeight = -100;  // the frames above count as flight however high the ground
    for (int i = 0; i < 80; ++i) {
        at += Vec3{0, 0.2f, 0.05f};
        bird.transform().setPosition(at);
        run(1);
    }
    Vec3 view = camera.transform().forward();
    EXPECT_LT(view.y, 0.2f) << "looking along the horizon, not up into the sky";
    EXPECT_LT(cameraPosition().z, at.z) << "behind the bird";
}
