#pragma once
// An off-screen picture that cameras draw into and images show: its size, depth buffer, colour
// format and anti-aliasing, as data. The window makes and remakes its graphics buffers when it
// is created again; a released texture draws nothing.

#include <cstdint>

#include "platform/core/Ref.h"

namespace bl {

enum class RenderTextureFormat : uint8_t {
    RGB565,  // 16 bits a pixel: 5 red, 6 green, 5 blue, no alpha
};

class RenderTexture : public Trackable {
public:
    RenderTexture(int width, int height, int depthBits, RenderTextureFormat format)
        : width_(width), height_(height), depth_(depthBits), format_(format) {}

    int width() const { return width_; }
    int height() const { return height_; }
    int depth() const { return depth_; }
    RenderTextureFormat format() const { return format_; }
    int antiAliasing = 1;  // samples per pixel

    void Create() {
        created_ = true;
        ++version_;
    }
    void Release() {
        created_ = false;
        ++version_;
    }
    bool IsCreated() const { return created_; }
    // Changes at every Create and Release: the drawing side rebuilds its buffers.
    uint64_t version() const { return version_; }

private:
    int width_, height_, depth_;
    RenderTextureFormat format_;
    bool created_ = false;
    uint64_t version_ = 0;
};

}  // namespace bl
