/*
 * Renders the world into a framebuffer of its own and stretches the result over the window's. The
 * colour and depth buffers are kept from frame to frame and remade only when the scaled size
 * changes. Call end only after begin returned true, and give it the window's full size, not the
 * scaled one.
 */
#include "platform/render/ScaledView.h"

#include <algorithm>
#include <cmath>

namespace bl {

int ScaledView::scaledSize(int size, float scale) {
    return std::max(1, static_cast<int>(std::lround(float(size) * std::clamp(scale, 0.05f, 1.0f))));
}

bool ScaledView::begin(int width, int height, float scale) {
    int w = scaledSize(width, scale), h = scaledSize(height, scale);
    // A size that GL refused is not tried again each frame: fbo_ and the size are already stored,
    // so ok_ stays false until the size changes.
    if (!fbo_ || w != width_ || h != height_) {
        width_ = w;
        height_ = h;
        colour_ = GlObject::renderbuffer();
        glBindRenderbuffer(GL_RENDERBUFFER, colour_.get());
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
        depth_ = GlObject::renderbuffer();
        glBindRenderbuffer(GL_RENDERBUFFER, depth_.get());
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
        glBindRenderbuffer(GL_RENDERBUFFER, 0);
        fbo_ = GlObject::framebuffer();
        glBindFramebuffer(GL_FRAMEBUFFER, fbo_.get());
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_.get());
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_.get());
        ok_ = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
    if (!ok_) return false;
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_.get());
    return true;
}

void ScaledView::end(int width, int height) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_.get());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // Only colour is copied, because GL does not allow GL_LINEAR in a blit that includes depth.
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace bl
