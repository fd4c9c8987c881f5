#pragma once
// GLSL 3.30 sources of the renderer's programs. Every mesh program reads the same attributes
// (see GpuMesh.cpp) and the same light and fog uniforms.

#include <string>

namespace bl {

class ShaderSources {
public:
    static std::string litVertex();
    static std::string litFragment();
    static std::string waterVertex();
    static std::string waterFragment();
    static std::string skyVertex();
    static std::string skyFragment();
};

}  // namespace bl
