#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>

#include "app/GameSetup.h"
#include "decor/FollowCamera.h"
#include "platform/app/Runner.h"
#include "platform/content/JsonContent.h"
#include "platform/storage/SaveKeeper.h"
#include "platform/storage/SavedValues.h"
#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/TerrainCollider.h"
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

// How far the frame's view looks down, in radians (negative: up).
float viewDown(const FollowCamera::Frame& f) { return -std::asin((f.lookAt - f.position).normalized().y); }

struct FollowWorld {
    Engine engine;
    GameObject& bird = engine.createObject("Player");
    FollowCamera& camera = engine.createObject("Camera").addComponent<FollowCamera>();

    FollowWorld() {
        bird.setTag("Player");
        camera.smoothing = 0.2f;
    }
    void run(int frames) {
        for (int i = 0; i < frames; ++i) engine.tick(kFrame);
    }
    Vec3 cameraPosition() const { return camera.transform().position(); }
};

struct FollowScene : testing::Test, FollowWorld {};

}  // namespace

TEST(FollowCameraRig, OnFootItSitsBehindAndAboveAndLooksAheadOfTheBird) {
    FollowCamera c;
    shape(c);
    Vec3 heading = FollowCamera::levelHeading(Vec3::right(), Vec3::forward());
    FollowCamera::Frame f = c.desiredFrame({10, 0, 0}, heading, 0);
    EXPECT_EQ(f.position, (Vec3{4, 2, 0}));
    EXPECT_EQ(f.lookAt, (Vec3{13, 1, 0}));
}

TEST(FollowCameraRig, ATiltTurnsTheWholeRigAboutTheBirdSoItKeepsItsPlaceInThePicture) {
    FollowCamera c;
    shape(c);
    Vec3 bird{3, 40, -2};
    FollowCamera::Frame level = c.desiredFrame(bird, Vec3::forward(), 0);
    float angle = std::acos(dot((level.lookAt - level.position).normalized(), (bird - level.position).normalized()));
    for (float tilt : {-0.6f, -0.2f, 0.3f, 0.7f}) {
        SCOPED_TRACE(tilt);
        FollowCamera::Frame f = c.desiredFrame(bird, Vec3::forward(), tilt);
        EXPECT_NEAR(distance(f.position, bird), distance(level.position, bird), 1e-4);
        EXPECT_NEAR(std::acos(dot((f.lookAt - f.position).normalized(), (bird - f.position).normalized())), angle, 1e-4);
        EXPECT_NEAR(viewDown(f), c.rigDrop() - tilt, 1e-4);
    }
}

TEST(FollowCameraRig, InFlightTheViewFollowsAShareOfTheClimbAndLooksDownFromHeight) {
    FollowCamera c;
    shape(c);
    c.flightPitch = 0.35f;
    c.maxPitch = 24;
    c.maxClimbPitch = 12;
    c.groundSight = 250;
    float drop = c.rigDrop();
    auto viewDownInFlight = [&](float pathDegrees, float altitude) {
        return drop - c.flightTilt(std::sin(pathDegrees * kDegToRad), altitude);
    };
    // Level and low the rig is not tilted; a climb or dive tilts it by a share of its own angle.
    EXPECT_NEAR(viewDownInFlight(0, 0), drop, 1e-5);
    EXPECT_NEAR(viewDownInFlight(20, 0), drop - 0.35f * 20 * kDegToRad, 1e-5);
    EXPECT_NEAR(viewDownInFlight(-20, 0), drop + 0.35f * 20 * kDegToRad, 1e-5);
    // Higher up it looks further down, to the ground ahead, which a level view would leave in
    // the fog or past the world's edge.
    EXPECT_NEAR(viewDownInFlight(0, 40), drop + std::atan(40 / 250.0f), 1e-5);
    EXPECT_GT(viewDownInFlight(10, 60), viewDownInFlight(10, 30));

    // However it flies, the horizon stays in a 60 degree high picture with room on both sides.
    for (float path : {-90.0f, -60.0f, -30.0f, 0.0f, 30.0f, 60.0f, 90.0f}) {
        for (float altitude : {0.0f, 20.0f, 80.0f, 200.0f}) {
            SCOPED_TRACE(testing::Message() << path << " degrees at " << altitude << " m");
            float down = viewDownInFlight(path, altitude);
            EXPECT_LE(down, 24 * kDegToRad + 1e-5f);
            EXPECT_GE(down, -12 * kDegToRad - 1e-5f);
        }
    }
}

TEST(FollowCameraRig, NearTheWorldsEdgeItLooksDownAtTheGroundBeforeTheEdge) {
    Vec3 centre{10, -25, 0};
    EXPECT_NEAR(FollowCamera::edgeAhead({10, 50, 150}, Vec3::forward(), centre, 400), 50, 1e-4);
    EXPECT_NEAR(FollowCamera::edgeAhead({10, 50, 150}, -Vec3::forward(), centre, 400), 350, 1e-4);
    Vec3 diagonal = Vec3{1, 0, 1}.normalized();
    EXPECT_NEAR(FollowCamera::edgeAhead({200, 0, 0}, diagonal, centre, 400), 10 * std::sqrt(2.0f), 1e-3);
    EXPECT_EQ(FollowCamera::edgeAhead({0, 0, 250}, -Vec3::forward(), centre, 400), 0) << "outside the ground";

    FollowCamera c;
    shape(c);
    c.maxPitch = 22;
    float open = c.flightTilt(0.5f, 90);
    EXPECT_EQ(c.flightTilt(0.5f, 90, 500), open) << "far from the edge nothing changes";
    // 90 m up and 60 m from the edge: the end of the ground, 56 degrees down, comes into the
    // picture's lower part (the view has a 60 degree high picture here).
    float nearEdge = c.flightTilt(0.5f, 90, 60);
    float down = c.rigDrop() - nearEdge;
    EXPECT_GT(down, c.maxPitch * kDegToRad) << "past the horizon's limit: there is no horizon there";
    EXPECT_NEAR(down + 0.4f * 30 * kDegToRad, std::atan(90 / 60.0f), 1e-4);
    EXPECT_LE(c.rigDrop() - c.flightTilt(0.5f, 150, 0), 50 * kDegToRad + 1e-5f) << "never straight down";
}

TEST(FollowCameraRig, TurningTowardAHeadingIsBoundedAndAHalfTurnGoesClockwise) {
    Vec3 f = Vec3::forward();
    Vec3 slightlyRight = Vec3{0.1f, 0, 1}.normalized();
    EXPECT_EQ(FollowCamera::turnToward(f, slightlyRight, 0.2f), slightlyRight);
    Vec3 part = FollowCamera::turnToward(f, Vec3::right(), 0.2f);
    EXPECT_NEAR(std::atan2(part.x, part.z), 0.2f, 1e-5);
    Vec3 left = FollowCamera::turnToward(f, -Vec3::right(), 0.2f);
    EXPECT_NEAR(std::atan2(left.x, left.z), -0.2f, 1e-5);
    // Across the back of the circle it takes the short way.
    Vec3 backLeft = Vec3{-0.2f, 0, -1}.normalized();
    Vec3 fromBackRight = FollowCamera::turnToward(Vec3{0.2f, 0, -1}.normalized(), backLeft, 0.1f);
    EXPECT_LT(fromBackRight.x, 0.15f) << "on towards straight back, not round through the front";
    EXPECT_LT(fromBackRight.z, -0.98f);
    for (Vec3 from : {Vec3::forward(), Vec3::right(), -Vec3::forward(), Vec3{1, 0, 1}.normalized()}) {
        Vec3 half = FollowCamera::turnToward(from, -from, 0.1f);
        float turned = std::remainder(std::atan2(half.x, half.z) - std::atan2(from.x, from.z), 6.2831853f);
        EXPECT_NEAR(turned, 0.1f, 1e-4) << "clockwise seen from above";
    }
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

TEST_F(FollowScene, WalkingUpASteepSlopeTheCameraStaysBehindAndAboveTheGround) {
    GameObject& ground = engine.createObject("Terrain");
    Terrain& terrain = ground.addComponent<Terrain>();
    terrain.size = 200;
    terrain.resolution = 101;
    terrain.hillHeight = 0;
    terrain.features = {{{0, 40}, 30, 25}};  // a steep hill ahead: the aim ahead is inside it
    ground.addComponent<TerrainCollider>();
    Vec3 at{0, 0, 0};
    for (int i = 0; i < 240; ++i) {
        at.z += 0.1f;
        at.y = terrain.heightAt(at.x, at.z);
        bird.transform().setPosition(at);
        run(1);
        Vec3 p = cameraPosition();
        ASSERT_GE(p.y, terrain.heightAt(p.x, p.z) + 0.5f) << "frame " << i << ": above the ground";
        ASSERT_LT(p.z, at.z - 2) << "frame " << i << ": behind the bird, not at its aim";
        Vec3 toBird = (at - p).normalized();
        ASSERT_GT(dot(camera.transform().forward(), toBird), 0.9f) << "frame " << i << ": looking at the bird";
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

// A moving body between the camera and the bird: an animal is looked past (its fade shows the
// bird), but a car once drove through the camera; now the camera keeps in front of it.
TEST(FollowCameraBodies, ACarBetweenTheCameraAndTheBirdPullsTheCameraInAnAnimalDoesNot) {
    struct Case { const char* tag; bool pulledIn; };
    const Case cases[] = {{"Animal", false}, {"neutral", false}, {"car", true}, {"Auto", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        FollowWorld scene;
        GameObject& body = scene.engine.createObject("Body");
        body.setTag(c.tag);
        body.transform().setPosition({0, 1, -4});
        body.addComponent<Rigidbody>().isKinematic = true;
        body.addComponent<BoxCollider>().size = {1.8f, 2, 1.8f};
        scene.run(40);
        float z = scene.cameraPosition().z;
        if (c.pulledIn) EXPECT_GT(z, -4 + 0.9f) << "in front of the car, not inside it";
        else EXPECT_NEAR(z, -scene.camera.distance, 0.05f);
    }
}

TEST_F(FollowScene, AnAnimalBetweenTheCameraAndTheBirdIsLookedPastButAWallBehindItIsNot) {
    GameObject& horse = engine.createObject("Horse");
    horse.transform().setPosition({0, 1, -3});
    horse.addComponent<Rigidbody>().isKinematic = true;
    horse.addComponent<CapsuleCollider>().radius = 0.8f;
    run(40);
    EXPECT_NEAR(cameraPosition().z, -camera.distance, 0.05f) << "not pulled in at the bird for a passing animal";

    GameObject& wall = engine.createObject("Wall");
    wall.transform().setPosition({0, 1, -5});
    wall.addComponent<BoxCollider>().size = {6, 10, 0.5f};
    run(40);
    float z = cameraPosition().z;
    EXPECT_GT(z, -5 + 0.25f) << "in front of the wall";
    EXPECT_LT(z, -4) << "but no nearer than the wall asks";
}

// A bird flying high over flat ground, the camera's picture checked at every frame.
struct FlightScene : FollowScene {
    Terrain& terrain = engine.createObject("Terrain").addComponent<Terrain>();

    FlightScene() {
        terrain.size = 400;
        terrain.resolution = 21;
        terrain.hillHeight = 0;
    }
    // Moves the bird one frame to `at`, its nose along `path`.
    void fly(Vec3 at, Vec3 path) {
        bird.transform().setPosition(at);
        bird.transform().setRotation(Quat::lookRotation(path, std::abs(path.y) > 0.99f ? Vec3::forward() : Vec3::up()));
        run(1);
    }
    Vec3 view() const { return camera.transform().forward(); }
    float viewDownDegrees() const { return -std::asin(view().y) / kDegToRad; }
    float birdOffCentreDegrees() const {
        Vec3 toBird = (bird.transform().position() - cameraPosition()).normalized();
        return std::acos(std::clamp(dot(view(), toBird), -1.0f, 1.0f)) / kDegToRad;
    }
};

TEST_F(FlightScene, ClimbingOrDivingTheHorizonStaysInThePictureAndTheBirdNearItsMiddle) {
    struct Case { const char* what; float pathDegrees; };
    const Case cases[] = {{"a steep climb", 76}, {"a climb", 30}, {"a dive", -45}, {"a steep dive", -80}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        float p = c.pathDegrees * kDegToRad;
        Vec3 path{0, std::sin(p), std::cos(p)};
        Vec3 at{0, 60, 0};
        fly(at, Vec3::forward());  // a far jump: the camera starts on its mark
        for (int i = 0; i < 160; ++i) {
            at += path * 0.25f;  // 10 m a second
            fly(at, path);
            if (i < 20) continue;  // the camera settles into the climb or dive
            // With a 60 degree high picture the horizon is 30 degrees off its middle at the edge.
            ASSERT_LT(viewDownDegrees(), 25) << "frame " << i << ": some sky above the ground";
            ASSERT_GT(viewDownDegrees(), -13) << "frame " << i << ": some ground under the sky";
            ASSERT_LT(birdOffCentreDegrees(), 14) << "frame " << i << ": the bird near the middle";
            ASSERT_LT(cameraPosition().z, at.z) << "frame " << i << ": behind the bird";
        }
        bird.transform().setPosition({0, 60, 1000});  // away, so the next case starts afresh
        run(1);
    }
}

// Level flight 90 m up towards the end of the playable ground: without outskirts the view bends
// down to keep the ground's end in the picture; with them the land goes on and the view stays.
TEST_F(FlightScene, NearTheEdgeTheViewBendsDownOnlyWhereTheDrawnGroundEnds) {
    struct Case { float outskirts; bool bends; };
    for (Case c : {Case{0, true}, Case{450, false}}) {
        SCOPED_TRACE(c.outskirts);
        terrain.outskirts = c.outskirts;
        fly({0, 90, 0}, Vec3::forward());
        for (int i = 0; i < 80; ++i) fly({0, 90, 0}, Vec3::forward());
        float open = viewDownDegrees();
        fly({0, 90, 150}, Vec3::forward());
        for (int i = 0; i < 80; ++i) fly({0, 90, 150}, Vec3::forward());
        if (c.bends) EXPECT_GT(viewDownDegrees(), open + 5);
        else EXPECT_NEAR(viewDownDegrees(), open, 0.5f);
    }
}

TEST_F(FlightScene, ALoopIsFollowedRoundWithoutAJumpOrAFlip) {
    constexpr float kRadius = 20, kSpeed = 10;
    Vec3 centre{0, 80, 0};
    Vec3 at = centre - Vec3::up() * kRadius;
    for (int i = 0; i < 40; ++i) {  // level flight into the loop
        at += Vec3::forward() * kSpeed * kFrame;
        fly(at, Vec3::forward());
    }
    centre.z = at.z;
    float turned = 0;
    Vec3 last = cameraPosition();
    while (turned < 2 * std::numbers::pi_v<float>) {
        turned += kSpeed * kFrame / kRadius;
        Vec3 path{0, std::sin(turned), std::cos(turned)};
        at = centre + Vec3{0, -std::cos(turned), std::sin(turned)} * kRadius;
        fly(at, path);
        SCOPED_TRACE(testing::Message() << turned / kDegToRad << " degrees round the loop");
        ASSERT_LT(distance(cameraPosition(), last), 1.2f) << "no jump";
        last = cameraPosition();
        ASSERT_GT(camera.transform().up().y, 0.5f) << "never upside down, however the bird is";
        ASSERT_GT(distance(cameraPosition(), at), 4) << "never cuts through the bird";
        ASSERT_LT(birdOffCentreDegrees(), 20) << "the bird stays in the picture";
        ASSERT_LT(std::abs(viewDownDegrees()), 25) << "the horizon stays in the picture";
    }
    for (int i = 0; i < 120; ++i) {  // and on, level again: the camera is back behind it
        at += Vec3::forward() * kSpeed * kFrame;
        fly(at, Vec3::forward());
    }
    EXPECT_LT(cameraPosition().z, at.z - 5);
    EXPECT_NEAR(cameraPosition().x, 0, 0.5f);
}

namespace {

// The camera once went inside the scenery's tree trunks, which had no collider for its ray to
// stop at. In the game's own world, with the bird walking off from beside a trunk, the camera
// stays out of it. Cases differ in the tree.
TEST(FollowCameraInTheWorld, TheCameraStaysOutOfTheTreeTrunks) {
    bl::Runner runner;
    registerGame(runner);
    for (const char* name : {"Oak172", "Oak127", "Pine134"}) {
        SCOPED_TRACE(name);
        Engine engine;
        engine.setContent(std::make_unique<JsonContent>(BIRDLANDS_SOURCE_ASSETS, runner.registry()));
        engine.system<SaveKeeper>().values().setInt("tutor", 1);
        engine.loadSceneNow("game");
        engine.tick(kFrame);
        GameObject* tree = engine.find(name);
        GameObject* bird = engine.find("Player");
        GameObject* camera = engine.find("Camera");
        ASSERT_TRUE(tree && bird && camera);
        ASSERT_NE(tree->getComponent<BoxCollider>(), nullptr) << "a trunk the camera's ray meets";
        // The bird stands 3 m from the trunk, its back to it, so the camera's mark behind the
        // bird lies in and past the trunk.
        Vec3 trunk = tree->transform().position();
        Vec3 at = trunk + Vec3{0, 0, 3};
        bird->transform().setPosition({at.x, engine.findObjectOfType<Terrain>()->heightAt(at.x, at.z) + 0.3f, at.z});
        bird->transform().setRotation(Quat::euler(0, 0, 0));
        for (int i = 0; i < 40 * 2; ++i) engine.tick(kFrame);
        Vec3 c = camera->transform().position();
        float r = tree->getComponent<BoxCollider>()->size.x * tree->transform().lossyScale().x / 2;
        EXPECT_GT(std::hypot(c.x - trunk.x, c.z - trunk.z), r) << "the camera is inside the trunk";
    }
}

}  // namespace
