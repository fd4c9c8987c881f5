/*
 * Fades scenery that hides the bird and checks the result by reading the alpha in a mesh's colour.
 * The fixture sets up an engine with a tagged bird and a camera that carries both the following
 * and the fading; a test then adds meshes, ticks frames, moves or removes something, and reads the
 * alpha again. The first test stands apart: it calls the static touches check on a single mesh and
 * ticks no frames. The meshes are references into the engine, so one that has been destroyed must
 * not be read again.
 */
#include <gtest/gtest.h>

#include "decor/FollowCamera.h"
#include "decor/ObstructionFade.h"
#include "platform/core/Engine.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/view/MeshRenderer.h"

using namespace bl;

namespace {

// A frame lasts 0.025 s, so run(20) gives a fade half a second to settle.
constexpr double kFrame = 1.0 / 40;

// A bird at the origin facing +z, the follow camera 7 m behind it, and things put in the way.
struct FadeScene : testing::Test {
    // Declared first because the members below are initialised from it, in the order they are
    // written.
    Engine engine;
    GameObject& bird = engine.createObject("Player");
    GameObject& camera = engine.createObject("Camera");
    FollowCamera& follow = camera.addComponent<FollowCamera>();
    ObstructionFade& fade = camera.addComponent<ObstructionFade>();

    FadeScene() {
        bird.setTag("Player");
        bird.addComponent<MeshRenderer>().shape = MeshShape::Sphere;
    }
    void run(int frames) {
        for (int i = 0; i < frames; ++i) engine.tick(kFrame);
    }
    // A scenery trunk: a cylinder with no collider, as the woods have.
    MeshRenderer& trunk(Vec3 at) {
        GameObject& o = engine.createObject("Oak");
        o.transform().setPosition(at);
        MeshRenderer& m = o.addComponent<MeshRenderer>();
        m.shape = MeshShape::Cylinder;
        m.size = {0.6f, 2, 0.6f};  // 4 m high
        m.offset = {0, 1, 0};
        m.color = {0.4f, 0.3f, 0.2f, 1};
        return m;
    }
    float opacity(const MeshRenderer& m) const { return m.color.a; }
};

}  // namespace

// The post stands at x 10 and reaches 0.5 m to each side and 4 m up. A line at z 1 therefore
// passes 0.5 m clear of it, which a radius of 0.6 bridges. The segment that stops at 9.4 ends just
// before the near face at 9.5, and the point at 11.2 is 0.7 m from the far face, within its radius
// of 1.
TEST(ObstructionFadeShape, ASegmentTouchesAMeshWithinItsShapesBoxWidenedByTheRadius) {
    Engine engine;
    GameObject& o = engine.createObject("Post");
    o.transform().setPosition({10, 0, 0});
    // A quarter turn swaps the post's x and z, which are equal, so the footprint stays the same.
    o.transform().setEulerAngles({0, 90, 0});
    o.transform().setLocalScale({2, 2, 2});
    MeshRenderer& m = o.addComponent<MeshRenderer>();
    m.shape = MeshShape::Cylinder;
    m.size = {0.5f, 1, 0.5f};  // 1 m wide and 4 m high after the scale, from y -2 to 2 around y 2
    m.offset = {0, 1, 0};
    struct Case { const char* what; Vec3 a, b; float radius; bool touches; };
    const Case cases[] = {
        {"through the middle", {0, 1, 0}, {20, 1, 0}, 0, true},
        {"past its side", {0, 1, 1}, {20, 1, 1}, 0, false},
        {"past its side within the radius", {0, 1, 1}, {20, 1, 1}, 0.6f, true},
        {"over its top", {0, 4.2f, 0}, {20, 4.2f, 0}, 0, false},
        {"short of it", {0, 1, 0}, {9.4f, 1, 0}, 0, false},
        {"a point inside", {10, 3, 0}, {10, 3, 0}, 0, true},
        {"a point beside it, within the radius", {11.2f, 1, 0}, {11.2f, 1, 0}, 1, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ObstructionFade::touches(m, c.a, c.b, c.radius), c.touches) << c.what;
}

TEST_F(FadeScene, ATrunkBetweenTheCameraAndTheBirdFadesAndComesBackOnceClear) {
    // Halfway along the 7 m between camera and bird; the other two stand 4 m to the side and 6 m
    // past the bird.
    MeshRenderer& between = trunk({0, 0, -3.5f});
    MeshRenderer& aside = trunk({4, 0, -3.5f});
    MeshRenderer& ahead = trunk({0, 0, 6});
    run(20);
    EXPECT_NEAR(opacity(between), fade.alpha, 1e-4) << "the trunk in the way is faint";
    EXPECT_EQ(opacity(aside), 1);
    EXPECT_EQ(opacity(ahead), 1) << "beyond the bird nothing hides it";
    EXPECT_EQ(opacity(*bird.getComponent<MeshRenderer>()), 1) << "the bird itself never fades";

    between.transform().setPosition({0, 0, 40});  // out of the way
    // A single frame, so the opacity is caught strictly between faded and full.
    run(1);
    EXPECT_GT(opacity(between), fade.alpha) << "it comes back gradually";
    EXPECT_LT(opacity(between), 1);
    run(20);
    // Compared exactly: the return has to end on the stored opacity, not merely approach it.
    EXPECT_EQ(opacity(between), 1) << "exactly its own opacity again";
}

TEST_F(FadeScene, AnAnimalRightAtTheCameraFadesWholeThoughOnlyPartOfItIsNear) {
    GameObject& horse = engine.createObject("Horse");
    horse.addComponent<Rigidbody>().isKinematic = true;
    horse.addComponent<CapsuleCollider>();
    horse.transform().setPosition({1.2f, 0, -7});  // beside the camera, off the line of sight
    // The meshes hang on children while the Rigidbody and collider sit on the root. Judging each
    // mesh alone would fade the coat and leave the tail, which is 3 m further back, solid.
    GameObject& body = engine.createObject("Body");
    body.transform().setParent(&horse.transform(), false);
    body.transform().setLocalPosition({0, 1.2f, 0});
    MeshRenderer& coat = body.addComponent<MeshRenderer>();
    coat.size = {0.8f, 0.9f, 1.9f};
    GameObject& tail = engine.createObject("Tail");
    tail.transform().setParent(&horse.transform(), false);
    tail.transform().setLocalPosition({0, 1.3f, -3});  // far from the camera by itself
    MeshRenderer& tailMesh = tail.addComponent<MeshRenderer>();
    tailMesh.size = {0.1f, 0.1f, 0.4f};
    tailMesh.color.a = 0.5f;  // a mesh already half clear fades from its own opacity
    run(20);
    EXPECT_NEAR(opacity(coat), fade.alpha, 1e-4);
    // The fade multiplies a mesh's own alpha, so 0.5 goes down to half of fade.alpha and later
    // returns to 0.5, not to 1.
    EXPECT_NEAR(opacity(tailMesh), 0.5f * fade.alpha, 1e-4) << "the whole animal fades, not only the near part";

    horse.transform().setPosition({12, 0, -7});
    run(20);
    EXPECT_EQ(opacity(coat), 1);
    EXPECT_EQ(opacity(tailMesh), 0.5f);
}

TEST_F(FadeScene, WhatIsFadedGetsItsOpacityBackWhenTheFadeStopsAndARemovedMeshIsLetGo) {
    MeshRenderer& kept = trunk({0, 0, -3.5f});
    MeshRenderer& removed = trunk({0.2f, 0, -2});
    run(20);
    ASSERT_LT(opacity(kept), 1);
    ASSERT_LT(opacity(removed), 1);
    // Destroyed while still faded, so the two frames after this run with a faded mesh that is
    // gone. From here on the reference called removed is dead.
    engine.destroy(removed.gameObject());
    run(2);
    // Nothing has moved out of the way, so the trunk's opacity can come back only through the
    // disabling.
    fade.setEnabled(false);
    run(1);
    EXPECT_EQ(opacity(kept), 1);
}

TEST_F(FadeScene, WhileTheGameIsPausedNothingFadesInOrOut) {
    MeshRenderer& m = trunk({0, 0, -3.5f});
    run(1);
    float first = opacity(m);
    // Ten more frames at time scale 0 must leave the alpha exactly where the first frame put it.
    engine.setTimeScale(0);
    run(10);
    EXPECT_EQ(opacity(m), first);
}
