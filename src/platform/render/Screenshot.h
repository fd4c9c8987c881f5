#pragma once
// Reads back what was drawn and saves it as PNG.

#include <cstdint>
#include <string>
#include <vector>

namespace bl {

// RGBA8 pixels, top row first.
struct PixelImage {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;

    const uint8_t* pixel(int x, int y) const { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
};

class Screenshot {
public:
    // The back buffer of the current GL context (call before swapping), turned top row first.
    static PixelImage capture(int width, int height);
    // False when the file cannot be written; errno then tells why, when the system said.
    static bool writePng(const std::string& path, const PixelImage& image);
    // Captures and writes in one go; the pixels are returned for checks.
    static PixelImage save(const std::string& path, int width, int height, bool& written);
};

}  // namespace bl
