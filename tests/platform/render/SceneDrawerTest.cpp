/*
 * Builds small scenes of game objects in an Engine, has a SceneDrawer draw them, and checks the
 * captured pixels. The tests change components directly and call frame(), which draws the engine's
 * state as it stands without advancing time. Engine ticks are added where a test destroys an
 * object or lets a trail age. Terrain meshes are kept between frames, so tests that alter the
 * scene after a terrain has been drawn call sceneChanged() first.
 */
#include <gtest/gtest.h>

#include "GlTestWindow.h"
#include "platform/core/Engine.h"
#include "platform/render/Renderer.h"
#include "platform/render/SceneDrawer.h"
#include "platform/render/Screenshot.h"
#include "platform/view/CameraView.h"
#include "platform/view/EnvironmentLight.h"
#include "platform/view/MeshRenderer.h"
#include "platform/view/TrailRenderer.h"
#include "platform/view/Water.h"
#include "platform/terrain/Terrain.h"

namespace bl {
namespace {

using test::Rgb;
using test::at;

// Compares red with the other channels as well as a fixed level, so bright white or yellow does
// not count: (200, 90, 90) passes and (200, 110, 90) does not.
bool reddish(Rgb c) { return c.r > 120 && c.r > 2 * c.g && c.r > 2 * c.b; }

// A camera 10 m behind the origin looking along +z, with a red box 4 m in front of it.
class SceneDrawerTest : public test::GlWindowTest {
protected:
    void SetUp() override {
        GlWindowTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        std::string error;
        renderer_ = Renderer::create(error);
        ASSERT_TRUE(renderer_) << error;
        // The drawer works through a reference to the renderer, so the renderer must exist first
        // and outlive it.
        drawer_ = std::make_unique<SceneDrawer>(*renderer_);
        GameObject& cam = engine_.createObject("Camera");
        cam.transform().setPosition({0, 1, -10});
        cam.addComponent<CameraView>().fov = 50;
        box_ = &engine_.createObject("box");
        box_->transform().setPosition({0, 1, -6});
        MeshRenderer& m = box_->addComponent<MeshRenderer>();
        m.color = {0.9f, 0.1f, 0.1f, 1};
    }
    // Releases in the reverse order of creation, as the drawer refers to the renderer. This also
    // runs after a skipped setup, when both pointers are null and reset does nothing.
    void TearDown() override {
        drawer_.reset();
        renderer_.reset();
    }
    PixelImage frame() {
        drawer_->draw(engine_, width(), height());
        return Screenshot::capture(width(), height());
    }
    Rgb centre(const PixelImage& img) { return at(img, img.width / 2, img.height / 2); }

    Engine engine_;
    std::unique_ptr<Renderer> renderer_;
    std::unique_ptr<SceneDrawer> drawer_;
    // Refers to an object created in engine_, so it stays usable only while a test does not
    // destroy the box.
    GameObject* box_ = nullptr;
};

TEST_F(SceneDrawerTest, AMeshRendererIsDrawnWhereItsObjectIsWithItsSizeAndOffset) {
    EXPECT_TRUE(reddish(centre(frame())));
    MeshRenderer& m = *box_->getComponent<MeshRenderer>();
    // The view is along +z, so +x is to the right on screen. The offset moves only what is drawn,
    // while the object's own position stays in the middle.
    m.offset = {1.5f, 0, 0};  // out of the middle, to the right
    PixelImage moved = frame();
    EXPECT_FALSE(reddish(centre(moved)));
    EXPECT_TRUE(reddish(at(moved, moved.width * 4 / 5, moved.height / 2)));
    // Puts the box back in the middle, so that the next picture tests the size alone.
    m.offset = {};
    m.size = {0.05f, 0.05f, 0.05f};
    PixelImage small = frame();
    EXPECT_FALSE(reddish(at(small, small.width / 2 + 20, small.height / 2)));
}

TEST_F(SceneDrawerTest, HiddenObjectsAndDisabledRenderersAreNotDrawn) {
    box_->setActive(false);
    EXPECT_FALSE(reddish(centre(frame())));
    // The object is shown again first, so the second check depends only on the renderer component
    // being disabled.
    box_->setActive(true);
    box_->getComponent<MeshRenderer>()->setEnabled(false);
    EXPECT_FALSE(reddish(centre(frame())));
}

// Both cameras stand at the same place but face opposite ways, so the box tells which one is in
// use. The one from SetUp was created first and wins until its object is made inactive.
TEST_F(SceneDrawerTest, TheFirstActiveCameraViewIsTheView) {
    GameObject& other = engine_.createObject("Camera2");
    other.transform().setPosition({0, 1, -10});
    other.transform().setEulerAngles({0, 180, 0});  // looking away from the box
    other.addComponent<CameraView>();
    EXPECT_TRUE(reddish(centre(frame())));
    engine_.find("Camera")->setActive(false);
    EXPECT_FALSE(reddish(centre(frame())));
    EXPECT_EQ(drawer_->camera().position, (Vec3{0, 1, -10}));
}

TEST_F(SceneDrawerTest, AnEnvironmentLightDimsTheSceneLikeNight) {
    // Taken before the scene has an EnvironmentLight, so it measures the drawer's default
    // lighting.
    int day = centre(frame()).r;
    EnvironmentLight& light = engine_.createObject("Light").addComponent<EnvironmentLight>();
    light.exposure = 0.2f;
    light.ambient = {0.1f, 0.1f, 0.2f, 1};
    int night = centre(frame()).r;
    EXPECT_LT(night, day / 2);
    // The component's exposure must arrive unchanged in the lighting that the drawer hands on,
    // besides darkening the picture.
    EXPECT_FLOAT_EQ(drawer_->lighting().exposure, 0.2f);
}

TEST_F(SceneDrawerTest, ATerrainIsBuiltOnceAndDroppedWithItsObject) {
    box_->setActive(false);
    GameObject& ground = engine_.createObject("Terrain");
    Terrain& terrain = ground.addComponent<Terrain>();
    terrain.size = 200;
    terrain.resolution = 41;
    terrain.hillHeight = 0;
    PixelImage img = frame();
    // A second frame of the same scene: if the drawer built a mesh on each draw, the count would
    // now be 2.
    frame();
    EXPECT_EQ(drawer_->terrainMeshes(), 1);
    Rgb bottom = at(img, img.width / 2, img.height - 5);
    EXPECT_GT(bottom.g, bottom.b) << "grass, not sky, under the camera";
    engine_.destroy(ground);
    // The object is destroyed, the engine ticks and one more frame is drawn before the mesh count
    // is read again.
    engine_.tick(0.025);
    PixelImage gone = frame();
    EXPECT_EQ(drawer_->terrainMeshes(), 0);
    Rgb sky = at(gone, gone.width / 2, gone.height - 5);
    EXPECT_GT(sky.b, sky.r);
}

TEST_F(SceneDrawerTest, OutskirtsCarryTheGroundOnPastATerrainsEdge) {
    box_->setActive(false);
    // The camera stands over a small terrain whose edge is 1.5 m ahead: the bottom of the
    // picture looks past it.
    GameObject& ground = engine_.createObject("Terrain");
    // The terrain spans z -11.5 to -8.5 under a camera 1 m up at z -10. Taking the camera's 50
    // degrees as the vertical angle, the lowest row looks 25 degrees down and meets y = 0 about
    // 2.1 m ahead, past the edge at 1.5 m.
    ground.transform().setPosition({0, 0, -10});
    Terrain& terrain = ground.addComponent<Terrain>();
    terrain.size = 3;
    terrain.resolution = 5;
    terrain.hillHeight = 0;
    terrain.outskirtsHills = 0;
    Rgb beyond = at(frame(), width() / 2, height() - 5);
    EXPECT_GT(beyond.b, beyond.g) << "sky past the edge of a terrain with no outskirts";
    // The first frame has already built this terrain's mesh, so the drawer is told that the scene
    // changes. The outskirts value set after the call still counts, because the next frame reads
    // the terrain anew.
    drawer_->sceneChanged();
    terrain.outskirts = 30;
    Rgb outskirts = at(frame(), width() / 2, height() - 5);
    EXPECT_GT(outskirts.g, outskirts.b) << "grass past the edge";
    engine_.destroy(ground);
    engine_.tick(0.025);
    frame();
    EXPECT_EQ(drawer_->terrainMeshes(), 0);
}

TEST_F(SceneDrawerTest, WaterCoversTheGroundBelowIt) {
    box_->setActive(false);
    Terrain& terrain = engine_.createObject("Terrain").addComponent<Terrain>();
    terrain.size = 200;
    terrain.resolution = 41;
    terrain.hillHeight = 0;
    Rgb dry = at(frame(), width() / 2, height() - 5);
    drawer_->sceneChanged();
    GameObject& lake = engine_.createObject("Lake");
    lake.transform().setPosition({0, 0.3f, 0});
    lake.addComponent<Water>().size = {100, 100};
    Rgb wet = at(frame(), width() / 2, height() - 5);
    // Compares blue minus green and not blue alone, because the water is seen together with the
    // ground below it and both channels may shift.
    EXPECT_GT(wet.b - wet.g, dry.b - dry.g) << "bluer under the water";
}

TEST_F(SceneDrawerTest, AnEmittingTrailLeavesARibbonThatFadesAfterItStops) {
    // The box is red too and would be counted as part of the ribbon.
    box_->setActive(false);
    GameObject& bird = engine_.createObject("bird");
    TrailRenderer& trail = bird.addComponent<TrailRenderer>();
    trail.emitting = true;
    trail.width = 1.5f;
    trail.time = 0.5f;
    trail.color = {1, 0, 0, 1};
    auto redInFrame = [&] {
        PixelImage img = frame();
        int red = 0;
        for (int y = 0; y < img.height; ++y)
            for (int x = 0; x < img.width; ++x) red += reddish(at(img, x, y));
        return red;
    };
    // Eight ticks of 0.025 s take 0.2 s, less than the trail's 0.5 s, so the first points are
    // still alive at the end. The bird moves from x -3 to 2.6, and drawing after each tick also
    // covers a trail that has only just begun.
    for (int i = 0; i < 8; ++i) {
        bird.transform().setPosition({-3 + i * 0.8f, 1, -5});
        engine_.tick(0.025);
        redInFrame();
    }
    EXPECT_GT(redInFrame(), 100);
    trail.emitting = false;
    // Thirty ticks are 0.75 s, longer than the 0.5 s a point lasts. No frames are drawn meanwhile,
    // so the fading has to follow engine time and not the number of frames.
    for (int i = 0; i < 30; ++i) engine_.tick(0.025);
    EXPECT_EQ(redInFrame(), 0);
}

}  // namespace
}  // namespace bl
