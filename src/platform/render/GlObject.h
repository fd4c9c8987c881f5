/*
 * A move-only handle: the factories or the constructor fill it, get() lends the name to raw GL
 * calls, and a move leaves name 0 in the source, which reads as empty.
 */
#pragma once
// Owns one OpenGL object name and deletes it with the matching call. Needs the context current.

#include "platform/render/Gl.h"

#include <utility>

namespace bl {

class GlObject {
public:
    enum class Kind { Buffer, VertexArray, Texture, Program, Shader, Framebuffer, Renderbuffer };

    GlObject() = default;
    // Takes ownership of `name`, so `kind` must match the call that generated it.
    GlObject(Kind kind, GLuint name) : kind_(kind), name_(name) {}
    static GlObject buffer();
    static GlObject vertexArray();
    static GlObject texture();
    static GlObject framebuffer();
    static GlObject renderbuffer();
    ~GlObject() { reset(); }
    GlObject(GlObject&& o) noexcept : kind_(o.kind_), name_(std::exchange(o.name_, 0)) {}
    GlObject& operator=(GlObject&& o) noexcept;
    GlObject(const GlObject&) = delete;
    GlObject& operator=(const GlObject&) = delete;

    GLuint get() const { return name_; }
    explicit operator bool() const { return name_ != 0; }
    void reset();

private:
    Kind kind_ = Kind::Buffer;
    GLuint name_ = 0;
};

}  // namespace bl
