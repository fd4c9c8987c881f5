/*
 * Keeps two sets of GL buffers for each RenderTexture: one that cameras draw into and one that can
 * be sampled. A frame goes through begin(), the caller's draw calls, then end(), which copies the
 * picture across and marks it as drawn. Only after that does shown() hand out the texture. Entries
 * are found by address and compared with the texture's version, so a texture that was created
 * again gets new buffers on its next begin().
 */
#include "platform/render/RenderTargets.h"

#include <algorithm>

namespace bl {

namespace {

GLenum colourFormatOf(RenderTextureFormat f) {
    switch (f) {
        case RenderTextureFormat::RGB565: return GL_RGB565;
    }
    return GL_RGB565;
}

// There is always a depth buffer: a request for 0 or 16 bits gets 16, and 24 or more gets 24.
GLenum depthFormatOf(int bits) { return bits >= 24 ? GL_DEPTH_COMPONENT24 : GL_DEPTH_COMPONENT16; }

}  // namespace

// The address alone is not enough, because a new texture can land where a dead one was. The Ref
// must still lead to the same object as well.
RenderTargets::Target* RenderTargets::find(const RenderTexture& texture) {
    for (Target& t : targets_)
        if (t.key == &texture && t.texture.get() == &texture) return &t;
    return nullptr;
}

const RenderTargets::Target* RenderTargets::find(const RenderTexture& texture) const {
    for (const Target& t : targets_)
        if (t.key == &texture && t.texture.get() == &texture) return &t;
    return nullptr;
}

void RenderTargets::build(Target& t, const RenderTexture& texture) {
    t.version = texture.version();
    t.width = std::max(1, texture.width());
    t.height = std::max(1, texture.height());
    t.drawn = false;
    GLint maxSamples = 1;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    // The upper limit is itself raised to at least 1, since std::clamp needs its low bound not to
    // exceed its high one. With a GL limit of 4, a request for 8 gives 4 and a request for 0 gives
    // 1.
    int samples = std::clamp(texture.antiAliasing, 1, std::max(1, static_cast<int>(maxSamples)));

    t.colour = GlObject::renderbuffer();
    glBindRenderbuffer(GL_RENDERBUFFER, t.colour.get());
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, colourFormatOf(texture.format()), t.width, t.height);
    t.depth = GlObject::renderbuffer();
    glBindRenderbuffer(GL_RENDERBUFFER, t.depth.get());
    // Depth takes the same sample count as colour; a framebuffer whose attachments differ in
    // samples is incomplete.
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, depthFormatOf(texture.depth()), t.width, t.height);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    t.drawFbo = GlObject::framebuffer();
    glBindFramebuffer(GL_FRAMEBUFFER, t.drawFbo.get());
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, t.colour.get());
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t.depth.get());
    bool drawOk = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;

    // The shown texture keeps the coarse pixels: nearest sampling, no smoothing over them.
    t.shownTexture = GlObject::texture();
    glBindTexture(GL_TEXTURE_2D, t.shownTexture.get());
    glTexImage2D(GL_TEXTURE_2D, 0, colourFormatOf(texture.format()), t.width, t.height, 0, GL_RGB,
                 GL_UNSIGNED_SHORT_5_6_5, nullptr);
    // GL's default minifying filter expects mipmaps. Only level 0 exists here, so without this
    // line the texture would be incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);
    t.shownFbo = GlObject::framebuffer();
    glBindFramebuffer(GL_FRAMEBUFFER, t.shownFbo.get());
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.shownTexture.get(), 0);
    bool shownOk = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    t.ok = drawOk && shownOk;
}

bool RenderTargets::begin(const RenderTexture& texture) {
    if (!texture.IsCreated()) return false;
    Target* t = find(texture);
    if (!t) {
        targets_.push_back(Target{});
        t = &targets_.back();
        t->texture = const_cast<RenderTexture*>(&texture);
        t->key = &texture;
        build(*t, texture);
    } else if (t->version != texture.version()) {
        build(*t, texture);
    }
    // A failed build stays in the list with ok false, so it is not tried again each frame, only
    // once the version changes.
    if (!t->ok) return false;
    glBindFramebuffer(GL_FRAMEBUFFER, t->drawFbo.get());
    return true;
}

void RenderTargets::end(const RenderTexture& texture) {
    if (Target* t = find(texture); t && t->ok) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, t->drawFbo.get());
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, t->shownFbo.get());
        // Resolving a multisampled buffer needs source and destination rectangles of equal size,
        // so any scaling is left to whoever shows the texture.
        glBlitFramebuffer(0, 0, t->width, t->height, 0, 0, t->width, t->height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        t->drawn = true;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

GLuint RenderTargets::shown(const RenderTexture& texture) const {
    const Target* t = find(texture);
    // After a rebuild the new texture has no defined content, so 0 is returned until end() has
    // filled it.
    return t && t->ok && t->drawn && texture.IsCreated() && t->version == texture.version() ? t->shownTexture.get() : 0;
}

void RenderTargets::dropStale() {
    std::erase_if(targets_, [](const Target& t) { return !t.texture.get(); });
}

}  // namespace bl
