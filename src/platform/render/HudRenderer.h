#pragma once
// Sends ImGui's draw lists to OpenGL with the same blending and clipping as ImGui's own backend,
// but draws plain fills (the font atlas's white pixel) with a program that reads no texture:
// software GL pays for every texture read, and most HUD pixels are plain panels.

#include <string>

#include "platform/render/GlObject.h"
#include "platform/render/GlProgram.h"

struct ImDrawData;

namespace bl {

class HudRenderer {
public:
    // False, with the reason in `error`, when a program does not build.
    bool start(std::string& error);
    // Draws `data` over what is on screen, `fontTexture` being the atlas whose white pixel sits
    // at `whiteUv`.
    void draw(const ImDrawData& data, unsigned fontTexture, float whiteU, float whiteV);

private:
    void setState(const ImDrawData& data, int fbWidth, int fbHeight);

    GlProgram textured_, plain_;
    GlObject vao_, vertices_, indices_;
};

}  // namespace bl
