/*
 * Replays ImGui's finished draw data through two GL programs that share one vertex stage and one
 * vertex array. start() must succeed first, with a GL context current; draw() then sets the state,
 * uploads each list into the same two buffers and walks its commands. Inside a command, triangles
 * are split into runs by whether they need the texture, and each run becomes one draw call. The
 * order of lists, commands and triangles is kept, since blending depends on it.
 */
#include "platform/render/HudRenderer.h"

#include <imgui.h>

#include <cstddef>
#include <cstdint>
#include <string>

namespace bl {

namespace {

// The shader texts carry no header of their own; start() puts kGlslHeader in front. The three
// locations must match the attribute indices set there.
const char* kVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColour;
uniform mat4 uProjection;
out vec2 vUv;
out vec4 vColour;
void main() {
    vUv = aUv;
    vColour = aColour;
    gl_Position = uProjection * vec4(aPosition, 0.0, 1.0);
}
)";

const char* kTexturedFragment = R"(
uniform sampler2D uTexture;
in vec2 vUv;
in vec4 vColour;
out vec4 fragColour;
void main() { fragColour = vColour * texture(uTexture, vUv); }
)";

// The white pixel reads as exactly 1, so a plain fill is its vertex colour.
const char* kPlainFragment = R"(
in vec2 vUv;
in vec4 vColour;
out vec4 fragColour;
void main() { fragColour = vColour; }
)";

const void* byteOffset(size_t n) { return reinterpret_cast<const void*>(static_cast<uintptr_t>(n)); }

// OpenGL ES 3.0 has no base vertex; ImGui then keeps every list's vertex offset at 0, for the
// renderer does not claim to handle one.
void drawRange(GLsizei count, GLenum type, const void* indices, GLint baseVertex) {
#ifdef __EMSCRIPTEN__
    (void)baseVertex;
    glDrawElements(GL_TRIANGLES, count, type, indices);
#else
    glDrawElementsBaseVertex(GL_TRIANGLES, count, type, indices, baseVertex);
#endif
}

}  // namespace

bool HudRenderer::start(std::string& error) {
    std::string vertex = std::string(kGlslHeader) + kVertex;
    if (!textured_.build(vertex, std::string(kGlslHeader) + kTexturedFragment, error) ||
        !plain_.build(vertex, std::string(kGlslHeader) + kPlainFragment, error))
        return false;
    vao_ = GlObject::vertexArray();
    vertices_ = GlObject::buffer();
    indices_ = GlObject::buffer();
    glBindVertexArray(vao_.get());
    // glVertexAttribPointer records the array buffer bound at that moment, so this binding has to
    // come before the pointers below. The element buffer binding is stored in the vertex array
    // itself.
    glBindBuffer(GL_ARRAY_BUFFER, vertices_.get());
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_.get());
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(ImDrawVert), byteOffset(offsetof(ImDrawVert, pos)));
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(ImDrawVert), byteOffset(offsetof(ImDrawVert, uv)));
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(ImDrawVert), byteOffset(offsetof(ImDrawVert, col)));
    glBindVertexArray(0);
    return true;
}

void HudRenderer::setState(const ImDrawData& data, int fbWidth, int fbHeight) {
    glEnable(GL_BLEND);
    glBlendEquation(GL_FUNC_ADD);
    // Alpha has its own factors so that an opaque target stays opaque: a half-transparent pixel
    // over alpha 1 gives 0.5 + 0.5 = 1, where the colour factors would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_STENCIL_TEST);
    glEnable(GL_SCISSOR_TEST);
#ifndef __EMSCRIPTEN__
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
#endif
    glViewport(0, 0, fbWidth, fbHeight);
    float l = data.DisplayPos.x, r = l + data.DisplaySize.x;
    float t = data.DisplayPos.y, b = t + data.DisplaySize.y;
    // Column-major, with y flipped: on an 800 x 600 display at origin 0, the point (0, 0) goes to
    // (-1, 1) and (800, 600) to (1, -1).
    const float projection[16] = {2 / (r - l), 0, 0, 0, 0, 2 / (t - b), 0, 0, 0, 0, -1, 0,
                                  (r + l) / (l - r), (t + b) / (b - t), 0, 1};
    for (const GlProgram* p : {&textured_, &plain_}) {
        p->use();
        glUniformMatrix4fv(p->uniform("uProjection"), 1, GL_FALSE, projection);
    }
    glUniform1i(textured_.uniform("uTexture"), 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(vao_.get());
    // The element buffer is the vertex array's; the vertex buffer binding is not.
    glBindBuffer(GL_ARRAY_BUFFER, vertices_.get());
}

void HudRenderer::draw(const ImDrawData& data, unsigned fontTexture, float whiteU, float whiteV) {
    int fbWidth = int(data.DisplaySize.x * data.FramebufferScale.x);
    int fbHeight = int(data.DisplaySize.y * data.FramebufferScale.y);
    // A window without area has nothing to draw, and leaving here keeps the GL state untouched and
    // avoids a division by zero in the projection.
    if (fbWidth <= 0 || fbHeight <= 0) return;
    setState(data, fbWidth, fbHeight);
    constexpr GLenum kIndexType = sizeof(ImDrawIdx) == 2 ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT;
    ImVec2 origin = data.DisplayPos, scale = data.FramebufferScale;
    const GlProgram* current = nullptr;
    auto use = [&](const GlProgram& p) {
        if (current != &p) p.use();
        current = &p;
    };
    for (int n = 0; n < data.CmdListsCount; ++n) {
        const ImDrawList& list = *data.CmdLists[n];
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(list.VtxBuffer.Size * sizeof(ImDrawVert)), list.VtxBuffer.Data,
                     GL_STREAM_DRAW);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(list.IdxBuffer.Size * sizeof(ImDrawIdx)),
                     list.IdxBuffer.Data, GL_STREAM_DRAW);
        for (const ImDrawCmd& cmd : list.CmdBuffer) {
            if (cmd.UserCallback) {
                if (cmd.UserCallback == ImDrawCallback_ResetRenderState) setState(data, fbWidth, fbHeight);
                else cmd.UserCallback(&list, &cmd);
                // A callback or setState may have bound another program, so the cached one is
                // forgotten and the next run binds its own.
                current = nullptr;
                continue;
            }
            ImVec2 lo{(cmd.ClipRect.x - origin.x) * scale.x, (cmd.ClipRect.y - origin.y) * scale.y};
            ImVec2 hi{(cmd.ClipRect.z - origin.x) * scale.x, (cmd.ClipRect.w - origin.y) * scale.y};
            if (hi.x <= lo.x || hi.y <= lo.y) continue;
            // GL counts scissor rows from the bottom: in a framebuffer 600 high, a clip from y 50
            // to 150 becomes y 450 with height 100. Empty clips are skipped above because a
            // negative size is a GL error.
            glScissor(int(lo.x), int(float(fbHeight) - hi.y), int(hi.x - lo.x), int(hi.y - lo.y));
            auto texture = static_cast<GLuint>(reinterpret_cast<uintptr_t>(cmd.GetTexID()));
            glBindTexture(GL_TEXTURE_2D, texture);
            const ImDrawIdx* idx = list.IdxBuffer.Data + cmd.IdxOffset;
            const ImDrawVert* vtx = list.VtxBuffer.Data + cmd.VtxOffset;
            // A triangle is plain when all three corners sit exactly on the white pixel. The exact
            // comparison is harmless: a near miss goes to the textured program, which samples the
            // atlas as usual.
            auto plain = [&](unsigned tri) {
                if (texture != fontTexture) return false;
                for (unsigned k = 0; k < 3; ++k) {
                    const ImVec2& uv = vtx[idx[tri * 3 + k]].uv;
                    if (uv.x != whiteU || uv.y != whiteV) return false;
                }
                return true;
            };
            // Runs of plain and of textured triangles, in their order, so overlaps blend alike.
            unsigned triangles = cmd.ElemCount / 3;
            // Plain, plain, textured, plain becomes three draws of 2, 1 and 1 triangles. Each run
            // starts where the last ended, so no triangle is lost or drawn twice.
            for (unsigned first = 0; first < triangles;) {
                bool isPlain = plain(first);
                unsigned end = first + 1;
                while (end < triangles && plain(end) == isPlain) ++end;
                use(isPlain ? plain_ : textured_);
                drawRange(GLsizei((end - first) * 3), kIndexType,
                          byteOffset((cmd.IdxOffset + first * 3) * sizeof(ImDrawIdx)), GLint(cmd.VtxOffset));
                first = end;
            }
        }
    }
    // These are fixed values, not the state found on entry. Face culling and the stencil test stay
    // off, so a later pass that needs them must enable them.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    glBindVertexArray(0);
}

}  // namespace bl
