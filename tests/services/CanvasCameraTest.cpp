/*
 * Checks the size and format of a canvas camera's render texture, how connected cameras and the
 * image come to share it, and how the component is found again. Canvas builds an engine, a screen,
 * a camera and the canvas camera in its constructor, and the texture exists as soon as that is
 * done, without a tick. The tests then read the result, or change the screen, the camera list or
 * the scale and look again.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/core/Engine.h"
#include "platform/ui/Widgets.h"
#include "platform/view/Screen.h"
#include "services/CanvasCamera.h"

using namespace bl;
using bl::Tools::CanvasCamera;

namespace {

// A screen of the given size and density with a camera and a canvas camera connected to it.
struct Canvas {
    Engine engine;
    CameraView* camera = nullptr;
    CanvasCamera* canvas = nullptr;

    Canvas(int width, int height, float dpi, float scale = 0.5f) {
        Screen& screen = engine.system<Screen>();
        screen.width = width;
        screen.height = height;
        screen.dpi = dpi;
        camera = &engine.createObject("Camera").addComponent<CameraView>();
        GameObject& o = engine.createHeldObject("CanvasCamera");
        // The object is held while it is put together and released last, so the scale and the
        // camera list are set before the component builds its texture from them.
        o.addComponent<Image>();
        canvas = &o.addComponent<CanvasCamera>();
        canvas->scale = scale;
        canvas->connectedCameras = {camera};
        engine.release(o);
    }
};

TEST(CanvasCameraTest, TheTextureIsAShareOfTheScreenNoDenserThanTheTarget) {
    struct Case {
        int width, height;
        float dpi;
        float expectScale;
        int expectWidth, expectHeight;
    };
    // In the second row 300 / 800 = 0.375 is below the scale of 0.5, so 1080 becomes 405 and 1920
    // becomes 720. In the last row 640.5 goes down to 640 and 361.5 goes up to 362.
    const Case cases[] = {
        {1080, 1920, 440, 0.5f, 540, 960},    // 300 / 440 is above the scale: it stays
        {1080, 1920, 800, 0.375f, 405, 720},  // a dense screen lowers it
        {1280, 720, 0, 0.5f, 640, 360},       // no density reported: it stays
        {1281, 723, 0, 0.5f, 640, 362},       // halves go to the even neighbour
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " at " + std::to_string(c.dpi) + " dpi");
        Canvas t(c.width, c.height, c.dpi);
        EXPECT_FLOAT_EQ(t.canvas->GetScale(), c.expectScale);
        ASSERT_NE(t.canvas->renderTexture, nullptr);
        const RenderTexture& tex = *t.canvas->renderTexture;
        EXPECT_EQ(tex.width(), c.expectWidth);
        EXPECT_EQ(tex.height(), c.expectHeight);
        EXPECT_EQ(tex.depth(), 16);
        EXPECT_EQ(tex.format(), RenderTextureFormat::RGB565);
        EXPECT_EQ(tex.antiAliasing, 2);
        EXPECT_TRUE(tex.IsCreated());
        EXPECT_EQ(t.camera->targetTexture.get(), &tex);
        EXPECT_EQ(t.canvas->getComponent<Image>()->texture.get(), &tex);
    }
}

TEST(CanvasCameraTest, OnlySetScaleRebuildsTheTextureAndPicksUpCamerasAddedSince) {
    Canvas t(1280, 720, 0);
    Screen& screen = t.engine.system<Screen>();
    screen.width = 720;  // the screen turns: nothing is rebuilt
    screen.height = 1280;
    t.engine.tick(0.025);
    EXPECT_EQ(t.canvas->renderTexture->width(), 640);
    CameraView& late = t.engine.createObject("Late").addComponent<CameraView>();
    t.canvas->connectedCameras.push_back(&late);
    EXPECT_EQ(late.targetTexture.get(), nullptr);
    // Rebuilding reads the screen as it is now, 720 by 1280, so a quarter gives 180 by 320 and not
    // a quarter of the old landscape size.
    t.canvas->SetScale(0.25f);
    EXPECT_EQ(t.canvas->renderTexture->width(), 180);
    EXPECT_EQ(t.canvas->renderTexture->height(), 320);
    EXPECT_EQ(late.targetTexture.get(), t.canvas->renderTexture.get());
    EXPECT_EQ(t.camera->targetTexture.get(), t.canvas->renderTexture.get()) << "the old texture is gone";
}

TEST(CanvasCameraTest, InstanceFindsTheOneInTheSceneAndNeverMakesOne) {
    {
        // This engine gets its own block, so it is gone before Canvas creates another one;
        // Instance takes no engine and has to find the right one by itself.
        Engine empty;
        EXPECT_EQ(CanvasCamera::Instance(), nullptr);
        EXPECT_EQ(empty.objectCount(), 0u);
    }
    Canvas t(1280, 720, 0);
    EXPECT_EQ(CanvasCamera::Instance(), t.canvas);
}

}  // namespace
