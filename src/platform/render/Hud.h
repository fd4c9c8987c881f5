#pragma once
// The 2D overlay on Dear ImGui: text, images, bars and buttons drawn on ImGui's background draw
// list in call order, in pixels (origin top-left). One Hud per window; needs its GL context.

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/ButtonTracker.h"
#include "platform/input/DeviceInput.h"
#include "platform/render/GlObject.h"
#include "platform/render/HudLayout.h"
#include "platform/render/HudRenderer.h"

struct ImGuiContext;
struct ImFont;
struct ImDrawList;

namespace bl {

class Window;

// A texture the Hud made; 0 is none.
using TextureId = uint32_t;

struct HudConfig {
    // A TrueType font; empty picks DejaVu Sans Bold when the system has it, else ImGui's own
    // font scaled up. The font's Latin and Cyrillic letters are loaded.
    std::string fontPath;
    float fontPixels = 40;  // size the glyphs are rasterised at; any text size can be drawn
};

struct TextStyle {
    float size = 28;  // pixel height of a line
    Color colour{1, 1, 1, 1};
    HAlign h = HAlign::Centre;
    VAlign v = VAlign::Middle;
    bool shadow = true;  // a dark copy under the text keeps it readable on any background
    bool wrap = false;   // break lines at the rect's width
};

enum class FillDirection : uint8_t { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

struct ImageStyle {
    Color colour{1, 1, 1, 1};  // tints the texture, or fills the rect when there is none
    float fill = 1;            // 0..1 of the rect shown, along `direction`
    FillDirection direction = FillDirection::LeftToRight;
    float rounding = 0;  // corner radius in pixels
    TextureId texture = 0;
    // A GL texture made elsewhere (a camera's picture), rows bottom first as framebuffers have them.
    uint32_t framebufferTexture = 0;
};

struct ButtonStyle {
    Color colour{0.2f, 0.55f, 0.9f, 1};
    Color textColour{1, 1, 1, 1};
    std::string_view label;
    std::string_view keyHint;  // small text in the top-right corner, such as "[F]"
    bool interactable = true;  // a greyed button draws but never clicks
    bool covered = false;      // under a screen that takes the pointer: drawn as it is, never clicks
    float textSize = 0;        // 0: from the button's height
    float rounding = 12;
    TextureId texture = 0;
    Rect touch;                // where a finger presses it, when larger than the button (empty: the button)
};

class Hud {
    struct Token {
        explicit Token() = default;
    };

public:
    // Null, with the reason in `error`, when ImGui's SDL or OpenGL backend does not start.
    static std::unique_ptr<Hud> create(Window& window, std::string& error, const HudConfig& config = {});
    Hud(Token, Window& window);
    ~Hud();
    Hud(const Hud&) = delete;
    Hud& operator=(const Hud&) = delete;

    // Starts a HUD frame; the first pointer (see DeviceInput::primaryPointer) drives ImGui's mouse.
    void begin(const DeviceInput& input);
    // Draws everything of this frame over what is on screen. Does not swap.
    void end();

    void text(const Rect& rect, std::string_view text, const TextStyle& style = {});
    void image(const Rect& rect, const ImageStyle& style = {});
    ButtonResult button(std::string_view id, const Rect& rect, const ButtonStyle& style);
    // A filled disc, or a ring of `thickness` pixels (the on-screen joystick).
    void circle(Vec2 centre, float radius, Color colour, float thickness = 0);
    void rectOutline(const Rect& rect, Color colour, float thickness = 2, float rounding = 0);
    // A rect whose colour blends between its four corners.
    void gradient(const Rect& rect, Color topLeft, Color topRight, Color bottomRight, Color bottomLeft);

    // Width and height of `text` at `size`, unwrapped.
    Vec2 measureText(std::string_view text, float size) const;
    // The size of a button's key hint: a quarter of its height, but on a tall tile no larger than
    // on a tall button, so "[Enter]" stays a tag in the corner.
    static float keyHintSize(float buttonHeight) { return std::clamp(buttonHeight * 0.24f, 10.0f, 17.0f); }
    Vec2 screenSize() const { return screen_; }
    // True while a pointer that went down on a button is held: the world should ignore it.
    bool pointerCaptured(int pointerId) const { return buttons_.captured(pointerId); }

    // RGBA8 pixels, top row first.
    TextureId createTexture(int width, int height, const uint8_t* rgba);
    void destroyTexture(TextureId id);

private:
    struct ContextDeleter {
        void operator()(ImGuiContext* c) const;
    };

    bool start(const HudConfig& config, std::string& error);
    void loadFont(const HudConfig& config);
    ImDrawList* list() const;
    std::vector<std::string_view> splitLines(std::string_view text, float size, float wrapWidth) const;
    void drawTextLine(Vec2 pos, std::string_view line, float size, uint32_t colour, bool shadow,
                      uint32_t shadowColour);

    Window& window_;
    std::unique_ptr<ImGuiContext, ContextDeleter> context_;
    bool sdlBackend_ = false, glBackend_ = false;
    HudRenderer renderer_;
    ImFont* font_ = nullptr;
    bool inFrame_ = false;
    Vec2 screen_;
    DeviceInput input_;
    ButtonTracker buttons_;
    std::map<TextureId, GlObject> textures_;
};

}  // namespace bl
