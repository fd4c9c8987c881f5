/*
 * Paints a known two-colour picture directly with GL, then checks that Screenshot returns it
 * upright, writes it as a PNG of the window's size and reports a path it cannot write to.
 */
#include <gtest/gtest.h>

#include <epoxy/gl.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

#include "GlTestWindow.h"
#include "platform/render/Screenshot.h"

namespace bl {
namespace {

// PNG stores numbers with the highest byte first: 00 00 02 80 gives 2 * 256 + 128 = 640. The bytes
// are widened before shifting, so a high first byte cannot run into the sign bit of an int.
uint32_t bigEndian(const unsigned char* p) {
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
}

class ScreenshotTest : public test::GlWindowTest {
protected:
    // Red over the top half of the screen, blue under it.
    void drawHalves() {
        glViewport(0, 0, width(), height());
        glClearColor(0, 0, 1, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glEnable(GL_SCISSOR_TEST);
        // glClear obeys the scissor box but not the viewport. With a height of 481 the red part
        // starts at row 240 and is 241 rows high.
        glScissor(0, height() / 2, width(), height() - height() / 2);  // GL counts rows from the bottom
        glClearColor(1, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glDisable(GL_SCISSOR_TEST);
    }
};

TEST_F(ScreenshotTest, CapturedPixelsAreTopRowFirst) {
    drawHalves();
    PixelImage img = Screenshot::capture(width(), height());
    ASSERT_EQ(img.rgba.size(), size_t(width()) * height() * 4);
    EXPECT_EQ(img.pixel(5, 0)[0], 255);
    EXPECT_EQ(img.pixel(5, 0)[2], 0);
    EXPECT_EQ(img.pixel(5, height() - 1)[0], 0);
    EXPECT_EQ(img.pixel(5, height() - 1)[2], 255);
}

TEST_F(ScreenshotTest, APngOfTheWindowSizeIsWritten) {
    drawHalves();
    auto path = std::filesystem::temp_directory_path() / ("bl-shot-" + std::to_string(::getpid()) + ".png");
    bool written = false;
    PixelImage img = Screenshot::save(path.string(), width(), height(), written);
    ASSERT_TRUE(written);
    std::ifstream in(path, std::ios::binary);
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), {});
    std::filesystem::remove(path);
    // 8 signature bytes plus a 25-byte IHDR chunk; this keeps the reads up to byte 23 below in
    // range.
    ASSERT_GE(bytes.size(), 33u);
    const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    EXPECT_TRUE(std::equal(signature, signature + 8, bytes.begin()));
    EXPECT_EQ(std::string(bytes.begin() + 12, bytes.begin() + 16), "IHDR");
    EXPECT_EQ(bigEndian(&bytes[16]), uint32_t(width()));
    EXPECT_EQ(bigEndian(&bytes[20]), uint32_t(height()));
    EXPECT_EQ(img.width, width());
}

TEST_F(ScreenshotTest, WritingIntoAMissingFolderFails) {
    drawHalves();
    PixelImage img = Screenshot::capture(width(), height());
    EXPECT_FALSE(Screenshot::writePng("/nonexistent-folder/shot.png", img));
}

}  // namespace
}  // namespace bl
