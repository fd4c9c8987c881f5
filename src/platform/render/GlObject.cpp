/*
 * Creates and frees OpenGL names under single ownership. The factories ask GL for one name and tag
 * it with its kind, and reset() later uses that tag to pick the matching delete call.
 */
#include "platform/render/GlObject.h"

namespace bl {

GlObject GlObject::buffer() {
    GLuint n = 0;
    glGenBuffers(1, &n);
    return {Kind::Buffer, n};
}

GlObject GlObject::vertexArray() {
    GLuint n = 0;
    glGenVertexArrays(1, &n);
    return {Kind::VertexArray, n};
}

GlObject GlObject::texture() {
    GLuint n = 0;
    glGenTextures(1, &n);
    return {Kind::Texture, n};
}

GlObject GlObject::framebuffer() {
    GLuint n = 0;
    glGenFramebuffers(1, &n);
    return {Kind::Framebuffer, n};
}

GlObject GlObject::renderbuffer() {
    GLuint n = 0;
    glGenRenderbuffers(1, &n);
    return {Kind::Renderbuffer, n};
}

// Frees the name held so far, then takes the other's and leaves 0 there, so the source's
// destructor deletes nothing. Without the self check, reset() would delete the object and zero the
// name about to be kept.
GlObject& GlObject::operator=(GlObject&& o) noexcept {
    if (this != &o) {
        reset();
        kind_ = o.kind_;
        name_ = std::exchange(o.name_, 0);
    }
    return *this;
}

void GlObject::reset() {
    // Name 0 means nothing is owned, which makes a repeated reset harmless.
    if (name_ == 0) return;
    switch (kind_) {
        case Kind::Buffer: glDeleteBuffers(1, &name_); break;
        case Kind::VertexArray: glDeleteVertexArrays(1, &name_); break;
        case Kind::Texture: glDeleteTextures(1, &name_); break;
        case Kind::Program: glDeleteProgram(name_); break;
        case Kind::Shader: glDeleteShader(name_); break;
        case Kind::Framebuffer: glDeleteFramebuffers(1, &name_); break;
        case Kind::Renderbuffer: glDeleteRenderbuffers(1, &name_); break;
    }
    name_ = 0;
}

}  // namespace bl
