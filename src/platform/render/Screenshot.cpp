#include "platform/render/Screenshot.h"

#include "platform/render/Gl.h"
#include <stb/stb_image_write.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>

namespace bl {

PixelImage Screenshot::capture(int width, int height) {
    PixelImage image;
    if (width <= 0 || height <= 0) return image;
    image.width = width;
    image.height = height;
    image.rgba.resize(static_cast<size_t>(width) * height * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    // Alignment 1 leaves no padding between rows. With 8, a width of 3 would take 16 bytes a row
    // instead of 12 and overrun the buffer.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
    // OpenGL's first row is the bottom one.
    size_t stride = static_cast<size_t>(width) * 4;
    std::vector<uint8_t> row(stride);
    // Only half the rows are visited, since each step swaps a pair. With an odd height the middle
    // row stays put.
    for (int y = 0; y < height / 2; ++y) {
        uint8_t* top = &image.rgba[static_cast<size_t>(y) * stride];
        uint8_t* bottom = &image.rgba[static_cast<size_t>(height - 1 - y) * stride];
        std::memcpy(row.data(), top, stride);
        std::memcpy(top, bottom, stride);
        std::memcpy(bottom, row.data(), stride);
    }
    // The window has no use for alpha; a PNG viewer would show holes where it is below 1.
    for (size_t i = 3; i < image.rgba.size(); i += 4) image.rgba[i] = 255;
    return image;
}

bool Screenshot::writePng(const std::string& path, const PixelImage& image) {
    if (image.width <= 0 || image.height <= 0) return false;
    errno = 0;
    // Through a stream of our own: stb's own file writing does not tell a full disk.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    auto write = [](void* context, void* data, int size) {
        static_cast<std::ofstream*>(context)->write(static_cast<const char*>(data), size);
    };
    bool encoded = stbi_write_png_to_func(write, &out, image.width, image.height, 4, image.rgba.data(), image.width * 4) != 0;
    out.close();
    return encoded && !out.fail();
}

PixelImage Screenshot::save(const std::string& path, int width, int height, bool& written) {
    PixelImage image = capture(width, height);
    written = writePng(path, image);
    return image;
}

}  // namespace bl
