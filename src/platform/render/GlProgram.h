#pragma once
// A linked vertex + fragment shader program.

#include <string>

#include "platform/math/Mat4.h"
#include "platform/render/GlObject.h"

namespace bl {

class GlProgram {
public:
    GlProgram() = default;
    // False, with the compiler's log in `error`, when a stage does not compile or link.
    bool build(const std::string& vertexSource, const std::string& fragmentSource,
               std::string& error);
    void use() const { glUseProgram(program_.get()); }
    GLint uniform(const char* name) const { return glGetUniformLocation(program_.get(), name); }
    GLuint get() const { return program_.get(); }

    static void set(GLint loc, float v) { glUniform1f(loc, v); }
    static void set(GLint loc, int v) { glUniform1i(loc, v); }
    static void set(GLint loc, Vec3 v) { glUniform3f(loc, v.x, v.y, v.z); }
    static void set(GLint loc, Color c) { glUniform4f(loc, c.r, c.g, c.b, c.a); }
    static void set(GLint loc, const Mat4& m) { glUniformMatrix4fv(loc, 1, GL_FALSE, m.data()); }

private:
    static GlObject compile(GLenum stage, const std::string& source, std::string& error);
    GlObject program_;
};

}  // namespace bl
