/*
 * Draws small scenes in a real OpenGL window, reads the picture back and compares single pixels
 * with colours worked out by hand. The lighting and terrain helpers remove sun, sand and colour
 * variation, so an expected colour follows from few numbers. Each test passes a callback to
 * render, which wraps it in one frame and captures the result. Tolerances leave room for rounding.
 */
#include <gtest/gtest.h>

#include "GlTestWindow.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screenshot.h"

namespace bl {
namespace {

struct Rgb {
    int r, g, b;
};

// Row 0 is the top of the picture, so height - 1 is the ground nearest the camera.
Rgb at(const Image& image, int x, int y) {
    const uint8_t* p = image.pixel(x, y);
    return {p[0], p[1], p[2]};
}

// Rounds to the nearest step: 0.8 becomes 204. The input must lie between 0 and 1.
int byte(float v) { return static_cast<int>(v * 255.0f + 0.5f); }

// Plain white ambient light and no sun, so a surface facing up shows its own colour.
Lighting flatLighting() {
    Lighting l;
    l.skyTop = {0, 0, 1, 1};
    l.skyHorizon = {0, 1, 1, 1};
    l.sunIntensity = 0;
    l.sunDisc = false;
    l.ambientColour = {1, 1, 1, 1};
    l.ambientIntensity = 1;
    return l;
}

TerrainDesc flatTerrain(Color grass) {
    TerrainDesc t;
    // 40 cells of 5 units make a square of 200, centred on the origin by starting at -100. Heights
    // belong to cell corners, hence 41 * 41 of them.
    t.cellsX = t.cellsZ = 40;
    t.cellSize = 5;
    t.origin = {-100, 0, -100};
    t.heights.assign(41 * 41, 0.0f);
    t.colours.grass = grass;
    // The ground lies at 0, well above this height, so it is grass throughout.
    t.colours.sandHeight = -10;
    t.colours.variation = 0;
    return t;
}

class RendererTest : public test::GlWindowTest {
protected:
    void SetUp() override {
        GlWindowTest::SetUp();
        // A skip in the base class only returns from its own SetUp. Without this check, a renderer
        // would be created with no window to draw in.
        if (IsSkipped()) return;
        std::string error;
        renderer_ = Renderer::create(error);
        ASSERT_TRUE(renderer_) << error;
    }

    // The picture is captured after endFrame, when the callback's drawing has been completed.
    Image render(const Camera& camera, const Lighting& lighting, auto&& drawScene) {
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
    // The view line drops from 2 to 1.2 over 10 units and is at about 1.56 when it meets the box
    // face at z -4.5. The box spans 0.7 to 1.7, so the centre pixel is red.
    Camera cam = Camera::lookingAt({0, 2, -10}, {0, 1.2f, 0});
    Image img = render(cam, flatLighting(), [&](Renderer& r) {
        r.draw(terrain, Mat4::identity(), {1, 1, 1, 1});
        r.draw(r.primitive(Primitive::Box), Mat4::trs({0, 1.2f, -4}, Quat::identity(), Vec3{1, 1, 1}),
               {1, 0, 0, 1});
    });

    Rgb top = at(img, img.width / 2, 0);
    EXPECT_LT(top.r, 10);
    EXPECT_GT(top.b, 245);
    Rgb nearHorizon = at(img, img.width / 2, img.height / 2 - 40);
    EXPECT_GT(nearHorizon.g, top.g) << "the sky brightens from the top colour to the horizon one";

    Rgb centre = at(img, img.width / 2, img.height / 2);
    EXPECT_GT(centre.r, 150);
    EXPECT_LT(centre.g, 30);
    EXPECT_LT(centre.b, 30);

    // A quarter of the way across keeps the sample clear of the box in the middle.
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
    auto boxAt = [&](float z, float size) {
        return render(cam, light, [&](Renderer& r) {
            r.draw(r.primitive(Primitive::Box), Mat4::trs({0, 0, z}, Quat::identity(), Vec3::one() * size),
                   {1, 0, 0, 1});
        });
    };
    // The face is 3.5 units away, before the fog starts at 5, so the box keeps its lit colour of
    // 204.
    Rgb nearBox = at(boxAt(4, 1), width() / 2, height() / 2);
    // The far box's face is 74 units away: linear fog from 5 to 100 leaves 26/95 of its colour.
    Rgb farBox = at(boxAt(84, 20), width() / 2, height() / 2);
    float keep = 26.0f / 95.0f;
    float lit = 0.8f;  // a side face gets 0.8 of the ambient light
    EXPECT_NEAR(nearBox.r, byte(lit), 3);
    EXPECT_LT(nearBox.g, 3);
    // Red is 0.8 * 0.274 + 0.5 * 0.726 = 0.582, about 148. Green has only the fog's share, 0.363,
    // about 93.
    EXPECT_NEAR(farBox.r, byte(lit * keep + 0.5f * (1 - keep)), 4);
    EXPECT_NEAR(farBox.g, byte(0.5f * (1 - keep)), 4);
    EXPECT_GT(farBox.r, farBox.g) << "some of the box's red still shows";
}

}  // namespace
}  // namespace bl
