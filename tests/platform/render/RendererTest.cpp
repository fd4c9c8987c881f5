/*
 * Draws small scenes into a real GL window and checks either pixels read back from it or the
 * renderer's counters. Each test goes through render(), which wraps the scene's draw calls between
 * beginFrame and endFrame and then captures the picture. The counters from stats() and
 * culledLastFrame() describe the latest frame, so they are read after the render they belong to
 * and before the next one. The lighting is chosen so that expected colours can be worked out by
 * hand: ambient light alone gives an upward face its own colour and a side face 0.8 of it.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "GlTestWindow.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screenshot.h"

namespace bl {
namespace {

using test::Rgb;
using test::at;

// Rounds to the nearest step, so 0.5 becomes 128 and 0.8 becomes 204. Nothing is clamped: the
// argument has to be within 0 to 1 to give a pixel value.
int byte(float v) { return static_cast<int>(v * 255.0f + 0.5f); }

// Plain white ambient light and no sun, so a surface facing up shows its own colour.
Lighting flatLighting() {
    // The two sky colours have no red and full blue, and differ only in green. Green therefore
    // tells how near the horizon a sky pixel is, and red in a picture comes from something drawn.
    Lighting l;
    l.skyTop = {0, 0, 1, 1};
    l.skyHorizon = {0, 1, 1, 1};
    l.sunIntensity = 0;
    l.sunDisc = false;
    l.ambientColour = {1, 1, 1, 1};
    l.ambientIntensity = 1;
    return l;
}

// A level square of 40 x 5 = 200 units centred on the origin. There is one more height than cells
// along each axis, hence 41 x 41. The sand limit lies below the ground at 0 and the variation is
// off, so the ground shows the plain grass colour.
TerrainDesc flatTerrain(Color grass) {
    TerrainDesc t;
    t.cellsX = t.cellsZ = 40;
    t.cellSize = 5;
    t.origin = {-100, 0, -100};
    t.heights.assign(41 * 41, 0.0f);
    t.colours.grass = grass;
    t.colours.sandHeight = -10;
    t.colours.variation = 0;
    return t;
}

class RendererTest : public test::GlWindowTest {
protected:
    void SetUp() override {
        GlWindowTest::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so it has to
        // be checked here before a renderer is created without a usable window.
        if (IsSkipped() || HasFatalFailure()) return;
        std::string error;
        renderer_ = Renderer::create(error);
        ASSERT_TRUE(renderer_) << error;
    }

    // The capture comes after endFrame, when the scene is complete. The draw calls are passed in
    // as a callable because they are only valid between beginFrame and endFrame. Tests that need
    // just the counters ignore the returned picture.
    PixelImage render(const Camera& camera, const Lighting& lighting, auto&& drawScene) {
        renderer_->beginFrame(camera, lighting, width(), height());
        drawScene(*renderer_);
        renderer_->endFrame();
        return Screenshot::capture(width(), height());
    }

    std::unique_ptr<Renderer> renderer_;
};

TEST_F(RendererTest, SkyTerrainAndABoxLandWhereTheCameraSeesThem) {
    Color grass{0.2f, 0.6f, 0.1f, 1};
    MeshId terrain = renderer_->createTerrain(flatTerrain(grass));
    // The middle ray drops from y 2 to y 1.2 over 10 units. At the box's front face, z = -4.5, it
    // is at y = 1.56, inside the box's span of 0.7 to 1.7, so the centre pixel is red.
    Camera cam = Camera::lookingAt({0, 2, -10}, {0, 1.2f, 0});
    PixelImage img = render(cam, flatLighting(), [&](Renderer& r) {
        r.draw(terrain, Mat4::identity(), {1, 1, 1, 1});
        r.draw(r.primitive(Primitive::Box), Mat4::trs({0, 1.2f, -4}, Quat::identity(), Vec3{1, 1, 1}),
               {1, 0, 0, 1});
    });

    Rgb top = at(img, img.width / 2, 0);
    EXPECT_LT(top.r, 10);
    EXPECT_GT(top.b, 245);
    // The box's top at 1.7 is below the eye at 2, so it cannot reach above the horizon and cover
    // this sky pixel.
    Rgb nearHorizon = at(img, img.width / 2, img.height / 2 - 40);
    EXPECT_GT(nearHorizon.g, top.g) << "the sky brightens from the top colour to the horizon one";

    Rgb centre = at(img, img.width / 2, img.height / 2);
    EXPECT_GT(centre.r, 150);
    EXPECT_LT(centre.g, 30);
    EXPECT_LT(centre.b, 30);

    // A quarter of the way across, the bottom row passes beside the box and shows near ground,
    // which faces up and so keeps the full grass colour.
    Rgb bottom = at(img, img.width / 4, img.height - 1);
    EXPECT_NEAR(bottom.r, byte(grass.r), 6);
    EXPECT_NEAR(bottom.g, byte(grass.g), 6);
    EXPECT_NEAR(bottom.b, byte(grass.b), 6);
}

TEST_F(RendererTest, FogBlendsAFarBoxTowardsTheFogColour) {
    Lighting light = flatLighting();
    light.fog.mode = FogMode::Linear;
    light.fog.colour = {0.5f, 0.5f, 0.5f, 1};
    light.fog.start = 5;
    light.fog.end = 100;
    Camera cam = Camera::lookingAt({0, 0, 0}, {0, 0, 1});
    // The size grows with the distance so that both boxes look about equally large: 1 unit seen
    // from 3.5 away and 20 units seen from 74 away. The centre pixel falls on the front face in
    // both.
    auto boxAt = [&](float z, float size) {
        return render(cam, light, [&](Renderer& r) {
            r.draw(r.primitive(Primitive::Box), Mat4::trs({0, 0, z}, Quat::identity(), Vec3::one() * size),
                   {1, 0, 0, 1});
        });
    };
    // The near face is at 4 - 0.5 = 3.5, before the fog starts at 5, so its colour must come
    // through unchanged.
    Rgb nearBox = at(boxAt(4, 1), width() / 2, height() / 2);
    // The far box's face is 74 units away: linear fog from 5 to 100 leaves 26/95 of its colour.
    Rgb farBox = at(boxAt(84, 20), width() / 2, height() / 2);
    // Worked through, keep is about 0.274. Red is 0.8 x 0.274 + 0.5 x 0.726 = 0.582, or 148, and
    // green is the fog's share alone, 0.363, or 93.
    float keep = 26.0f / 95.0f;
    float lit = 0.8f;  // a side face gets 0.8 of the ambient light
    EXPECT_NEAR(nearBox.r, byte(lit), 3);
    EXPECT_LT(nearBox.g, 3);
    EXPECT_NEAR(farBox.r, byte(lit * keep + 0.5f * (1 - keep)), 4);
    EXPECT_NEAR(farBox.g, byte(0.5f * (1 - keep)), 4);
    EXPECT_GT(farBox.r, farBox.g) << "some of the box's red still shows";
}

// A negative scale on one axis mirrors the shape, which reverses the winding of its triangles on
// screen. Culling has to allow for that, or the inside is shown instead of the front.
struct ShapeCase {
    const char* name;
    Primitive shape;
    Vec3 scale;
};

TEST_F(RendererTest, EveryShapeShowsItsSunlitFrontFaceMirroredOrNot) {
    // The sun shines from the camera: a front face is lit, a back face seen by mistake is black.
    Lighting light = flatLighting();
    // With the ambient light at 0 the sun is the only light. Its direction is the way the light
    // travels, here +z like the camera's view, so just the faces turned to the camera receive it.
    light.ambientIntensity = 0;
    light.sunIntensity = 1;
    light.sunColour = {1, 1, 1, 1};
    light.sunDirection = {0, 0, 1};
    const ShapeCase cases[] = {
        {"box", Primitive::Box, {1, 1, 1}},
        {"mirrored box", Primitive::Box, {-1, 1, 1}},
        {"sphere", Primitive::Sphere, {1, 1, 1}},
        {"mirrored sphere", Primitive::Sphere, {1, -1, 1}},
        {"capsule", Primitive::Capsule, {1, 1, 1}},
        {"cylinder", Primitive::Cylinder, {1, 1, 1}},
        {"cone", Primitive::Cone, {1, 1, 1}},
        {"quad", Primitive::Quad, {1, 1, 1}},
    };
    Camera cam = Camera::lookingAt({0, 0, -5}, {0, 0, 0});
    for (const ShapeCase& c : cases) {
        // Names the shape in a failure message, since all cases share the same checks.
        SCOPED_TRACE(c.name);
        PixelImage img = render(cam, light, [&](Renderer& r) {
            r.draw(r.primitive(c.shape), Mat4::trs({}, Quat::identity(), c.scale), {1, 0, 0, 1});
        });
        Rgb centre = at(img, width() / 2, height() / 2);
        EXPECT_GT(centre.r, 200);
        EXPECT_LT(centre.g, 10);
    }
}

TEST_F(RendererTest, ExposureScalesTheLitColour) {
    Lighting light = flatLighting();
    // The box's front is a side face, so it gets 0.8 of the ambient light, and half exposure
    // brings white down to 0.4, or 102. The sky check below shows that exposure applies to lit
    // surfaces and not to the background.
    light.exposure = 0.5f;
    Camera cam = Camera::lookingAt({0, 0, -5}, {0, 0, 0});
    PixelImage img = render(cam, light, [&](Renderer& r) {
        r.draw(r.primitive(Primitive::Box), Mat4::identity(), {1, 1, 1, 1});
    });
    Rgb centre = at(img, width() / 2, height() / 2);
    EXPECT_NEAR(centre.r, byte(0.8f * 0.5f), 3);
    Rgb sky = at(img, width() / 2, 0);
    EXPECT_GT(sky.b, 245) << "the sky keeps its own colours";
}

TEST_F(RendererTest, ATranslucentCopyBlendsWithWhatIsBehindIt) {
    Lighting light = flatLighting();
    Camera cam = Camera::lookingAt({0, 0, -5}, {0, 0, 0});
    // The translucent box is nearer but is submitted first. The blue behind it can only show
    // through if the renderer draws translucent copies after opaque ones, whatever the order of
    // the calls.
    PixelImage img = render(cam, light, [&](Renderer& r) {
        r.draw(r.primitive(Primitive::Box), Mat4::trs({0, 0, -1}, Quat::identity(), Vec3{1, 1, 1}),
               {1, 0, 0, 0.5f});
        r.draw(r.primitive(Primitive::Box), Mat4::trs({0, 0, 2}, Quat::identity(), Vec3{4, 4, 1}),
               {0, 0, 1, 1});
    });
    Rgb centre = at(img, width() / 2, height() / 2);
    // Half of the red face, 0.8 x 0.5 = 0.4, plus half of the blue one behind it, also 0.4: both
    // channels come to 102.
    EXPECT_NEAR(centre.r, byte(0.8f * 0.5f), 4);
    EXPECT_NEAR(centre.b, byte(0.8f * 0.5f), 4);
}

TEST_F(RendererTest, CopiesOfOneMeshShareOneDrawCall) {
    MeshId terrain = renderer_->createTerrain(flatTerrain({0.3f, 0.6f, 0.2f, 1}));
    Camera cam = Camera::lookingAt({0, 10, -30}, {0, 0, 0});
    render(cam, flatLighting(), [&](Renderer& r) {
        r.draw(terrain, Mat4::identity(), {1, 1, 1, 1});
        // Ten boxes across, x from -5 to 4, in five rows with z from 0 to 4.
        for (int i = 0; i < 50; ++i)
            r.draw(r.primitive(Primitive::Box), Mat4::translation({float(i % 10) - 5, 1, float(i / 10)}),
                   {1, 0, 0, 1});
        // All about as far from the camera, so all at one detail level.
        for (int i = 0; i < 20; ++i)
            r.draw(r.primitive(Primitive::Sphere), Mat4::translation({float(i) - 10, 3, 0}),
                   {0, 1, 0, 1}, Pattern::Checker);
        r.drawWater(Mat4::trs({0, 0.2f, 0}, Quat::identity(), Vec3{50, 1, 50}), {0, 0.3f, 0.6f, 0.6f});
    });
    // The instances are 1 terrain + 50 boxes + 20 spheres + 1 water = 72. The sky counts as a draw
    // call but not as an instance. Repeated copies add instances without adding draw calls, as
    // long as they share a mesh and a detail level.
    const FrameStats& stats = renderer_->stats();
    EXPECT_EQ(stats.drawCalls, 5) << "terrain, boxes, spheres, water and sky";
    EXPECT_EQ(stats.instances, 72);
}

TEST_F(RendererTest, CopiesAndWaterBehindTheCameraAreDroppedBeforeDrawing) {
    Camera cam = Camera::lookingAt({0, 0, 0}, {0, 0, 1});
    render(cam, flatLighting(), [&](Renderer& r) {
        r.draw(r.primitive(Primitive::Box), Mat4::translation({0, 0, -5}), {1, 0, 0, 1});
        r.draw(r.primitive(Primitive::Box), Mat4::translation({0, 0, 5}), {1, 0, 0, 1});
        // Lakes of 20 units: one wholly behind, one whose far edge reaches into view.
        r.drawWater(Mat4::trs({0, -1, -16}, Quat::identity(), Vec3{20, 1, 20}), {0, 0.3f, 0.6f, 0.6f});
        r.drawWater(Mat4::trs({0, -1, -8}, Quat::identity(), Vec3{20, 1, 20}), {0, 0.3f, 0.6f, 0.6f});
    });
    // One box and one lake are dropped, and one of each is drawn. The first lake spans z -26 to
    // -6, wholly behind the camera. The second spans -18 to 2, so testing its centre alone would
    // wrongly drop it.
    EXPECT_EQ(renderer_->culledLastFrame(), 2);
    EXPECT_EQ(renderer_->stats().instances, 2);
}

// A copy may be dropped only when its nearest point is lost in the fog, so the radius counts and
// not just the centre. Under linear fog a sphere at 100.4 begins at 99.9, inside the limit of 100,
// and is drawn, while one at 100.6 begins at 100.1 and is dropped.
TEST_F(RendererTest, OnlyCopiesWhollyLostInTheFogAreDropped) {
    struct Case {
        FogMode mode;
        float density;
        float z;  // a unit sphere straight ahead, radius 0.5
        bool drawn;
    };
    // Linear fog ends at 100; exp keeps under a thousandth past 6.9 / density, exp2 past 2.63 / density.
    const Case cases[] = {
        {FogMode::Linear, 0, 100.4f, true}, {FogMode::Linear, 0, 100.6f, false},
        {FogMode::Exp, 0.1f, 69.4f, true},  {FogMode::Exp, 0.1f, 69.7f, false},
        {FogMode::Exp2, 0.1f, 26.7f, true}, {FogMode::Exp2, 0.1f, 26.9f, false},
        {FogMode::None, 0, 150, true},
    };
    Camera cam = Camera::lookingAt({0, 0, 0}, {0, 0, 1});
    for (const Case& c : cases) {
        Lighting light = flatLighting();
        // The start and end of 5 and 100 are set for each mode, though only linear fog uses them:
        // with no fog, a sphere at 150 is still drawn.
        light.fog = {c.mode, {0.5f, 0.5f, 0.5f, 1}, 5, 100, c.density};
        render(cam, light, [&](Renderer& r) {
            r.draw(r.primitive(Primitive::Sphere), Mat4::translation({0, 0, c.z}), {1, 0, 0, 1});
        });
        EXPECT_EQ(renderer_->stats().instances, c.drawn ? 1 : 0) << "fog mode " << int(c.mode) << " at " << c.z;
    }
}

// An id must stop matching once its mesh is destroyed, even if a later mesh takes the same place.
// Otherwise a stale id kept by a caller would silently draw another mesh.
TEST_F(RendererTest, AnIdOfADestroyedMeshDrawsNothingEvenWhenItsSlotIsReused) {
    MeshId first = renderer_->createMesh(MeshBuilder::box());
    renderer_->destroyMesh(first);
    MeshId second = renderer_->createMesh(MeshBuilder::box());
    EXPECT_FALSE(renderer_->contains(first));
    EXPECT_TRUE(renderer_->contains(second));
    Camera cam = Camera::lookingAt({0, 0, -5}, {0, 0, 0});
    // Drawing with the stale id has to be harmless: no instance is counted and the middle shows
    // sky, which has no red, where a red box would give about 204.
    PixelImage img = render(cam, flatLighting(), [&](Renderer& r) {
        r.draw(first, Mat4::identity(), {1, 0, 0, 1});
    });
    EXPECT_EQ(renderer_->stats().instances, 0);
    EXPECT_LT(at(img, width() / 2, height() / 2).r, 10);
}

TEST_F(RendererTest, FarAndTinyShapesCostFewerTrianglesOrNone) {
    Camera cam = Camera::lookingAt({0, 0, 0}, {0, 0, 1});
    // The sphere is the only thing in the scene, so what remains after taking off the sky's single
    // triangle is the sphere's own count.
    auto trianglesOfSphereAt = [&](float z, float size) {
        render(cam, flatLighting(), [&](Renderer& r) {
            r.draw(r.primitive(Primitive::Sphere), Mat4::trs({0, 0, z}, Quat::identity(), Vec3::one() * size),
                   {1, 0, 0, 1});
        });
        return renderer_->stats().triangles - 1;  // less the sky
    };
    int near = trianglesOfSphereAt(3, 1);
    int far = trianglesOfSphereAt(60, 1);
    EXPECT_GT(near, 0);
    EXPECT_GT(far, 0);
    // At 20 times the distance the sphere must use less than a quarter of the triangles, yet not
    // vanish.
    EXPECT_LT(far * 4, near);
    EXPECT_EQ(trianglesOfSphereAt(500, 0.05f), 0) << "far below a pixel";
    // Refers to the frame drawn by the line above, so the two checks must stay in this order. It
    // shows that the tiny sphere was culled and not drawn with an empty mesh.
    EXPECT_EQ(renderer_->culledLastFrame(), 1);
}

TEST_F(RendererTest, TerrainTilesOutOfViewAreSkippedAndFarOnesAreCoarser) {
    TerrainDesc t = flatTerrain({0.3f, 0.6f, 0.2f, 1});
    MeshId terrain = renderer_->createTerrain(t);  // 200 x 200 units from -100 to 100
    auto terrainTriangles = [&](const Camera& cam) {
        render(cam, flatLighting(), [&](Renderer& r) { r.draw(terrain, Mat4::identity(), {1, 1, 1, 1}); });
        return renderer_->stats().triangles - 1;  // less the sky
    };
    // The first camera stands on the terrain and looks across it. The second is 500 units from its
    // nearest edge, so the tiles are coarse. The third stands 20 units outside and looks away,
    // with all the ground behind it.
    int near = terrainTriangles(Camera::lookingAt({0, 5, -60}, {0, 0, -30}));
    int far = terrainTriangles(Camera::lookingAt({0, 5, -600}, {0, 0, -570}));
    int away = terrainTriangles(Camera::lookingAt({0, 5, -120}, {0, 5, -200}));
    EXPECT_GT(near, 0);
    EXPECT_GT(far, 0);
    EXPECT_LT(far * 4, near);
    EXPECT_EQ(away, 0);
}

// Neighbouring tiles at different detail levels do not share all their edge vertices, which can
// open cracks between them. A sky colour that the ground cannot have makes such a crack countable
// as pixels.
TEST_F(RendererTest, HillsAndCliffsShowNoSkyThroughTheGround) {
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas below capture nothing. The
        // arguments are grid lines, not world units.
        float (*height)(int x, int z);
    };
    const Case grounds[] = {
        // Hills that change within a few cells, so that a coarser tile cuts their tops off.
        {"hills", [](int x, int z) { return 6 * std::sin(x * 0.9f) * std::cos(z * 0.7f); }},
        // Walls a few cells thick, whose faces stand nearly upright.
        {"cliffs", [](int x, int z) { return ((x / 3 + z / 5) % 2) * 25.0f + std::sin(z * 1.3f) * 4; }},
    };
    Lighting redSky = flatLighting();
    redSky.skyTop = redSky.skyHorizon = {1, 0, 0, 1};
    for (const Case& ground : grounds) {
        TerrainDesc t = flatTerrain({0.3f, 0.6f, 0.2f, 1});
        // 120 cells of 5 units make 600 units from -300 to 300, so each eye below stands well
        // inside the edges.
        t.cellsX = t.cellsZ = 120;
        t.origin = {-300, 0, -300};
        // The values left from the flat 41 x 41 grid do not matter, as the loop overwrites each
        // height. Rows run along x, so line x, z is at z * 121 + x.
        t.heights.resize(121 * 121);
        for (int z = 0; z <= 120; ++z)
            for (int x = 0; x <= 120; ++x) t.heights[z * 121 + x] = ground.height(x, z);
        // Both limits lie far outside the heights, which run from about -6 to 29.
        t.colours.sandHeight = -100;
        t.colours.snowHeight = 1000;
        MeshId terrain = renderer_->createTerrain(t);
        // Looking down over the ground from each side: near tiles fine, far ones coarse, no horizon.
        const Vec3 eyes[] = {{0, 45, -180}, {180, 45, 0}, {-130, 45, -130}, {0, 45, 180}};
        for (Vec3 eye : eyes) {
            // Aims at the ground nearer the middle. From (0, 45, -180) the target is (0, 0,
            // -140.4), 45 down over 39.6 across, or nearly 49 degrees, which keeps the horizon out
            // of the picture.
            Vec3 target = eye * 0.78f;
            target.y = 0;
            PixelImage img = render(Camera::lookingAt(eye, target), redSky,
                                    [&](Renderer& r) { r.draw(terrain, Mat4::identity(), {1, 1, 1, 1}); });
            int sky = 0;
            for (int y = 0; y < img.height; ++y)
                for (int x = 0; x < img.width; ++x) {
                    Rgb c = at(img, x, y);
                    // The ground's green is twice its red, so a pixel this red with so little
                    // green can only be sky.
                    if (c.r > 200 && c.g < 80 && c.b < 80) ++sky;
                }
            EXPECT_EQ(sky, 0) << "sky pixels in the " << ground.name << " seen from " << eye.x << ", " << eye.z;
        }
        renderer_->destroyMesh(terrain);
    }
}

// Two copies of one mesh with the same colour differ only in emission. With the exposure at 0 the
// lit one goes black, while the emissive one must keep its full red.
TEST_F(RendererTest, AnEmissiveCopyKeepsItsColourInTheDark) {
    Lighting night = flatLighting();
    night.exposure = 0;
    Camera cam = Camera::lookingAt({0, 0, -5}, {0, 0, 0});
    PixelImage img = render(cam, night, [&](Renderer& r) {
        r.drawMaterial(r.primitive(Primitive::Box), Mat4::translation({-1, 0, 0}), {.colour = {1, 0, 0, 1}, .emissive = 1});
        r.draw(r.primitive(Primitive::Box), Mat4::translation({1, 0, 0}), {1, 0, 0, 1});
    });
    // The camera looks along +z, so +x is on the right of the screen.
    int glowing = at(img, width() / 2 - 40, height() / 2).r;
    int plain = at(img, width() / 2 + 40, height() / 2).r;
    EXPECT_GT(glowing, 250);
    EXPECT_LT(plain, 5);
}

TEST_F(RendererTest, ATrailFacesTheCameraAndFadesTowardsItsOldestPoint) {
    Lighting dark = flatLighting();
    // Over a black sky, the red of a pixel equals how opaque the ribbon is there.
    dark.skyTop = dark.skyHorizon = {0, 0, 0, 1};
    Camera cam = Camera::lookingAt({0, 0, -10}, {0, 0, 0});
    // Eleven points from x = -4 to 4, oldest first. The opacity rises along the list, so the right
    // end is the strongest and the middle, point 5 of 10, is half opaque, about 128.
    std::vector<Vec3> points;
    for (int i = 0; i <= 10; ++i) points.push_back({-4.0f + 0.8f * float(i), 0, 0});
    PixelImage img = render(cam, dark, [&](Renderer& r) { r.drawTrail(points, 1.0f, {1, 0, 0, 1}); });
    int newest = at(img, width() / 2 + 80, height() / 2).r;
    int middle = at(img, width() / 2, height() / 2).r;
    int oldest = at(img, width() / 2 - 80, height() / 2).r;
    EXPECT_GT(newest, middle);
    EXPECT_GT(middle, oldest);
    EXPECT_NEAR(middle, 128, 20);
    // A ribbon 1 unit wide reaches only 0.5 to each side of its line, and this pixel lies above
    // that.
    EXPECT_LT(at(img, width() / 2, height() / 2 - 40).r, 5) << "a metre wide, not more";
}

}  // namespace
}  // namespace bl
