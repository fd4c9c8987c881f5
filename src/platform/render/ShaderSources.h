#pragma once
// GLSL 3.30 sources of the renderer's programs. Every mesh program reads the same attributes
// (see GpuMesh.cpp) and the same light and fog uniforms.

#include <string>

namespace bl {

class ShaderSources {
public:
    // `patterns`: the program also paints the material's pattern; without it every copy is
    // drawn as if its pattern were none.
    static std::string litVertex(bool patterns);
    static std::string litFragment(bool patterns);
    static std::string waterVertex();
    static std::string waterFragment();
    static std::string skyVertex();
    static std::string skyFragment();
};

}  // namespace bl
