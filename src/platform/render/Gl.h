#pragma once
// OpenGL for the renderer: 3.3 core through libepoxy on the desktop, OpenGL ES 3.0 (WebGL 2) in
// the browser. Shaders start with kGlslHeader and use only what both languages have.

#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

namespace bl {

#ifdef __EMSCRIPTEN__
inline constexpr const char* kGlslHeader = "#version 300 es\nprecision highp float;\nprecision highp int;\n";
inline constexpr bool kGlEs = true;
#else
inline constexpr const char* kGlslHeader = "#version 330 core\n";
inline constexpr bool kGlEs = false;
#endif

}  // namespace bl
