/*
 * Turns vertex and fragment source into a linked GL program. build() compiles both stages through
 * compile(), links them and takes over the result when all steps succeed; otherwise the driver's
 * log goes back through the error string.
 */
#include "platform/render/GlProgram.h"

#include <vector>

namespace bl {

// Returns an empty GlObject on failure, which build() tests as a bool; the failed shader is
// deleted when the local goes out of scope.
GlObject GlProgram::compile(GLenum stage, const std::string& source, std::string& error) {
    GlObject shader(GlObject::Kind::Shader, glCreateShader(stage));
    const char* text = source.c_str();
    glShaderSource(shader.get(), 1, &text, nullptr);
    glCompileShader(shader.get());
    GLint ok = 0;
    glGetShaderiv(shader.get(), GL_COMPILE_STATUS, &ok);
    if (ok) return shader;
    GLint length = 0;
    glGetShaderiv(shader.get(), GL_INFO_LOG_LENGTH, &length);
    // The extra zeroed byte keeps the text terminated even when the driver reports a log length of
    // 0.
    std::vector<char> log(static_cast<size_t>(length) + 1);
    glGetShaderInfoLog(shader.get(), length, nullptr, log.data());
    error = std::string(stage == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log.data();
    return {};
}

bool GlProgram::build(const std::string& vertexSource, const std::string& fragmentSource,
                      std::string& error) {
    GlObject vs = compile(GL_VERTEX_SHADER, vertexSource, error);
    if (!vs) return false;
    GlObject fs = compile(GL_FRAGMENT_SHADER, fragmentSource, error);
    if (!fs) return false;
    GlObject program(GlObject::Kind::Program, glCreateProgram());
    glAttachShader(program.get(), vs.get());
    glAttachShader(program.get(), fs.get());
    glLinkProgram(program.get());
    // GL keeps a deleted shader alive while it is attached, so detaching lets vs and fs really go
    // when they leave scope.
    glDetachShader(program.get(), vs.get());
    glDetachShader(program.get(), fs.get());
    GLint ok = 0;
    glGetProgramiv(program.get(), GL_LINK_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetProgramiv(program.get(), GL_INFO_LOG_LENGTH, &length);
        std::vector<char> log(static_cast<size_t>(length) + 1);
        glGetProgramInfoLog(program.get(), length, nullptr, log.data());
        error = std::string("shader link: ") + log.data();
        return false;
    }
    // Replaced only after a successful link, so a failed rebuild leaves the previous program in
    // place.
    program_ = std::move(program);
    return true;
}

}  // namespace bl
