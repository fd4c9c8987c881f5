#pragma once
// A small window with a GL context for drawing tests; a test that cannot have one is skipped.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "SkipOrFail.h"
#include "platform/render/Screenshot.h"
#include "platform/render/Window.h"

namespace bl::test {

struct Rgb {
    int r, g, b;
};

// The colour of one pixel of a read-back frame.
inline Rgb at(const PixelImage& image, int x, int y) {
    const uint8_t* p = image.pixel(x, y);
    return {p[0], p[1], p[2]};
}

class GlWindowTest : public ::testing::Test {
protected:
    static constexpr int kWidth = 320;
    static constexpr int kHeight = 240;

    void SetUp() override {
        WindowConfig config;
        config.title = "birdlands render test";
        config.width = kWidth;
        config.height = kHeight;
        config.resizable = false;
        std::string error;
        window_ = Window::create(config, error);
        if (!window_) SKIP_OR_FAIL_FOR_MISSING("no OpenGL 3.3 context on this machine: " << error);
        window_->pollEvents();
    }

    int width() const { return window_->width(); }
    int height() const { return window_->height(); }

    std::unique_ptr<Window> window_;
};

}  // namespace bl::test
