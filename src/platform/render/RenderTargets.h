#pragma once
// The graphics buffers behind the game's RenderTextures: a multisampled colour and depth
// framebuffer that cameras draw into, resolved into a plain texture the HUD shows. Buffers are
// made on first use and remade when the texture is created again. Needs the GL context.

#include "platform/render/Gl.h"

#include <cstdint>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/render/GlObject.h"
#include "platform/view/RenderTexture.h"

namespace bl {

class RenderTargets {
public:
    // Binds `texture`'s framebuffer for drawing; false when it is released or GL refuses it.
    bool begin(const RenderTexture& texture);
    // Resolves what was drawn into the shown texture and binds the screen again.
    void end(const RenderTexture& texture);
    // The GL texture showing `texture`'s last picture; 0 when there is none.
    GLuint shown(const RenderTexture& texture) const;
    // Forgets the buffers of textures that are gone.
    void dropStale();
    size_t count() const { return targets_.size(); }

private:
    struct Target {
        Ref<RenderTexture> texture;
        const RenderTexture* key = nullptr;
        uint64_t version = 0;
        int width = 0, height = 0;
        GlObject drawFbo, colour, depth;  // multisampled
        GlObject shownFbo, shownTexture;  // resolved
        bool ok = false;
        bool drawn = false;
    };
    Target* find(const RenderTexture& texture);
    const Target* find(const RenderTexture& texture) const;
    static void build(Target& t, const RenderTexture& texture);

    std::vector<Target> targets_;
};

}  // namespace bl
