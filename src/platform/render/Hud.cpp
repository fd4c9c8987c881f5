/*
 * Draws the game's HUD as immediate-mode shapes on ImGui's background draw list. create() builds
 * the ImGui context, both backends, the renderer and the font, or returns null with the reason.
 * Each frame begin() copies the device input and opens an ImGui frame, the drawing calls append to
 * the list, and end() closes the frame and hands the result to the renderer. Outside that pair the
 * public shape, text and button calls do nothing. Images refer to textures by GL name, which the
 * Hud owns from createTexture until destroyTexture or its own end.
 */
#include "platform/render/Hud.h"

#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>

#include <algorithm>
#include <cfloat>
#include <filesystem>
#include <vector>

#include "platform/render/Gl.h"
#include "platform/render/Window.h"

namespace bl {

namespace {

constexpr const char* kSystemFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

ImVec2 im(Vec2 v) { return {v.x, v.y}; }

uint32_t packed(Color c) {
    return ImGui::ColorConvertFloat4ToU32(ImVec4(clamp01(c.r), clamp01(c.g), clamp01(c.b), clamp01(c.a)));
}

// Alpha is left alone, so a darkened colour is no more see-through than before.
Color scaled(Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

// The colour a disabled button shows: its own brightness in grey, faded.
Color greyed(Color c) {
    // Brightness is squeezed into the middle greys: black gives 0.35 and white 0.65, so a disabled
    // button never turns fully dark or bright.
    float l = 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
    float g = 0.35f + 0.3f * l;
    return {g, g, g, c.a * 0.75f};
}

ImTextureID imTexture(TextureId id) {
    return reinterpret_cast<ImTextureID>(static_cast<uintptr_t>(id));
}

// The part of `r` that a fill of `amount` shows.
Rect filledPart(const Rect& r, float amount, FillDirection d) {
    // For example, x 10, width 200 and amount 0.25 from right to left give x 160, width 50: the
    // right edge stays put.
    float f = clamp01(amount);
    switch (d) {
        case FillDirection::LeftToRight: return {r.x, r.y, r.w * f, r.h};
        case FillDirection::RightToLeft: return {r.x + r.w * (1 - f), r.y, r.w * f, r.h};
        case FillDirection::TopToBottom: return {r.x, r.y, r.w, r.h * f};
        case FillDirection::BottomToTop: return {r.x, r.y + r.h * (1 - f), r.w, r.h * f};
    }
    return r;
}

}  // namespace

void Hud::ContextDeleter::operator()(ImGuiContext* c) const { ImGui::DestroyContext(c); }

std::unique_ptr<Hud> Hud::create(Window& window, std::string& error, const HudConfig& config) {
    auto hud = std::make_unique<Hud>(Token{}, window);
    // On failure the half-started Hud is destroyed here, and its destructor shuts down just the
    // backends that did start.
    if (!hud->start(config, error)) return nullptr;
    return hud;
}

Hud::Hud(Token, Window& window) : window_(window) {}

bool Hud::start(const HudConfig& config, std::string& error) {
    // The context must exist and be current before the backends start, as they store their state
    // in it.
    context_.reset(ImGui::CreateContext());
    ImGui::SetCurrentContext(context_.get());
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // no imgui.ini beside the game
    io.LogFilename = nullptr;
    sdlBackend_ = ImGui_ImplSDL2_InitForOpenGL(window_.sdlWindow(), window_.glContext());
    if (!sdlBackend_) {
        error = "ImGui SDL2 backend did not start";
        return false;
    }
    // Null: the backend's own choice, "#version 300 es" on WebGL 2.
    glBackend_ = ImGui_ImplOpenGL3_Init(kGlEs ? nullptr : "#version 330 core");
    if (!glBackend_) {
        error = "ImGui OpenGL3 backend did not start";
        return false;
    }
    if (!renderer_.start(error)) return false;
    loadFont(config);
    return true;
}

namespace {

// ImGui's Latin and Cyrillic ranges (the log's and the HUD's texts), and the stars of the
// driving levels (filled and hollow).
constexpr ImWchar kGlyphRanges[] = {0x0020, 0x00FF, 0x0400, 0x052F, 0x2605, 0x2606, 0x2DE0, 0x2DFF, 0xA640, 0xA69F, 0};

}  // namespace

void Hud::loadFont(const HudConfig& config) {
    ImGuiIO& io = ImGui::GetIO();
    // The system font stands in for an empty path only; a configured path that does not exist
    // leads to ImGui's built-in font below.
    std::string path = config.fontPath.empty() ? kSystemFont : config.fontPath;
    std::error_code ec;
    // The error_code overload reports a failed lookup as false instead of throwing. ImGui keeps
    // the pointer to the glyph ranges until it builds the atlas, so they must have static
    // lifetime.
    if (std::filesystem::exists(path, ec))
        font_ = io.Fonts->AddFontFromFileTTF(path.c_str(), config.fontPixels, nullptr, kGlyphRanges);
    if (!font_) {
        // ImGui's own font is a 13 px pixel font; a whole multiple keeps its edges sharp.
        ImFontConfig cfg;
        // 30 pixels give 2 x 13 = 26; anything under 13 still gives 13.
        cfg.SizePixels = 13.0f * std::max(1.0f, float(int(config.fontPixels / 13.0f)));
        font_ = io.Fonts->AddFontDefault(&cfg);
    }
    io.FontDefault = font_;
}

// The window's GL context must still be alive here, because the textures and the GL backend
// release GL objects. The ImGui context goes last, with its member, since both shutdowns need it.
Hud::~Hud() {
    if (!context_) return;
    ImGui::SetCurrentContext(context_.get());
    textures_.clear();
    if (glBackend_) ImGui_ImplOpenGL3_Shutdown();
    if (sdlBackend_) ImGui_ImplSDL2_Shutdown();
}

void Hud::begin(const DeviceInput& input) {
    ImGui::SetCurrentContext(context_.get());
    // Kept for the whole frame, so each button and end() judge the same input.
    input_ = input;
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGuiIO& io = ImGui::GetIO();
    // The HUD works in drawable pixels, as the pointers do, also on HiDPI screens.
    screen_ = {float(window_.width()), float(window_.height())};
    io.DisplaySize = im(screen_);
    io.DisplayFramebufferScale = ImVec2(1, 1);
    // ImGui 1.86 reads the mouse straight from these fields; setting them after the backend
    // lets fingers and scripted pointers drive ImGui too.
    if (const Pointer* p = input.primaryPointer()) {
        io.MousePos = im(p->position);
        io.MouseDown[0] = p->down;
    } else {
        // ImGui's convention for no mouse at all, so nothing counts as hovered.
        io.MousePos = ImVec2(-FLT_MAX, -FLT_MAX);
        io.MouseDown[0] = false;
    }
    io.MouseWheel = input.wheel.y;
    io.MouseWheelH = input.wheel.x;
    ImGui::NewFrame();
    inFrame_ = true;
}

void Hud::end() {
    if (!inFrame_) return;
    inFrame_ = false;
    // Runs after the frame's last button() call, once every button shown has been updated.
    buttons_.endFrame(input_);
    ImGui::Render();
    const ImFontAtlas& atlas = *ImGui::GetIO().Fonts;
    // ImGui's solid shapes sample the atlas's white pixel, so its coordinates go along with the
    // atlas texture.
    renderer_.draw(*ImGui::GetDrawData(), static_cast<unsigned>(reinterpret_cast<uintptr_t>(atlas.TexID)),
                   atlas.TexUvWhitePixel.x, atlas.TexUvWhitePixel.y);
}

// This list lies behind all ImGui windows, so those stay on top of the HUD.
ImDrawList* Hud::list() const { return ImGui::GetBackgroundDrawList(); }

Vec2 Hud::measureText(std::string_view text, float size) const {
    ImVec2 s = font_->CalcTextSizeA(size, FLT_MAX, 0, text.data(), text.data() + text.size());
    return {s.x, s.y};
}

void Hud::drawTextLine(Vec2 pos, std::string_view line, float size, uint32_t colour, bool shadow,
                       uint32_t shadowColour) {
    const char* b = line.data();
    const char* e = b + line.size();
    // The shadow goes in first so the text covers it. Its offset is 6% of the size but at least
    // one pixel: 1.8 at size 30, 1 at size 10.
    if (shadow) {
        float d = std::max(1.0f, size * 0.06f);
        list()->AddText(font_, size, ImVec2(pos.x + d, pos.y + d), shadowColour, b, e);
    }
    list()->AddText(font_, size, im(pos), colour, b, e);
}

// The returned views point into `text`, which must outlive them. There is always at least one
// line, and empty lines count: "a\n" gives "a" and "".
std::vector<std::string_view> Hud::splitLines(std::string_view text, float size, float wrapWidth) const {
    // Each line is aligned on its own, so break at newlines and then at the wrap width.
    auto trimmed = [](std::string_view v) {
        while (!v.empty() && v.front() == ' ') v.remove_prefix(1);
        while (!v.empty() && v.back() == ' ') v.remove_suffix(1);
        return v;
    };
    // ImGui's wrap function takes a scale relative to the loaded font size, not a pixel size.
    float scale = size / font_->FontSize;
    std::vector<std::string_view> lines;
    size_t pos = 0;
    while (true) {
        size_t nl = std::min(text.find('\n', pos), text.size());
        std::string_view rest = text.substr(pos, nl - pos);
        // A wrap width of 0 skips this loop and the trimming, so lines keep their leading and
        // trailing spaces.
        while (wrapWidth > 0 && !rest.empty()) {
            const char* at = font_->CalcWordWrapPositionA(scale, rest.data(), rest.data() + rest.size(), wrapWidth);
            size_t n = static_cast<size_t>(at - rest.data());
            if (n == 0) n = rest.find(' ');  // a word wider than the rect stays whole
            // No further break in this paragraph: what remains becomes its last line below.
            if (n == std::string_view::npos || n >= rest.size()) break;
            lines.push_back(trimmed(rest.substr(0, n)));
            // Trimming drops the space at the break, which would otherwise shift the next line
            // when it is aligned.
            rest = trimmed(rest.substr(n));
        }
        lines.push_back(wrapWidth > 0 ? trimmed(rest) : rest);
        if (nl >= text.size()) break;
        pos = nl + 1;
    }
    return lines;
}

void Hud::text(const Rect& rect, std::string_view text, const TextStyle& style) {
    if (!inFrame_ || text.empty() || style.size <= 0) return;
    std::vector<std::string_view> lines = splitLines(text, style.size, style.wrap ? rect.w : 0);
    float lineHeight = style.size;
    // Alignment takes two steps: the block of all lines is placed vertically here, at full width,
    // then each row is placed horizontally by its own measured width.
    Rect block = alignedRect(rect, {rect.w, lineHeight * float(lines.size())}, HAlign::Left, style.v);
    uint32_t colour = packed(style.colour);
    // The shadow fades with the text: text at alpha 0.5 gets a shadow at 0.3.
    uint32_t shadowColour = packed({0, 0, 0, 0.6f * style.colour.a});
    for (size_t i = 0; i < lines.size(); ++i) {
        Rect row{block.x, block.y + lineHeight * float(i), rect.w, lineHeight};
        Vec2 size = measureText(lines[i], style.size);
        Rect placed = alignedRect(row, {size.x, lineHeight}, style.h, VAlign::Top);
        drawTextLine(placed.min(), lines[i], style.size, colour, style.shadow, shadowColour);
    }
}

void Hud::image(const Rect& rect, const ImageStyle& style) {
    if (!inFrame_ || style.fill <= 0) return;
    Rect shown = filledPart(rect, style.fill, style.direction);
    // Clip instead of shrinking, so the rounded corners stay where the whole image has them.
    list()->PushClipRect(im(shown.min()), im(shown.max()), true);
    uint32_t colour = packed(style.colour);
    // A framebuffer texture wins over an ordinary one and is drawn with V flipped, because GL
    // stores its bottom row first. An id missing from textures_, such as a destroyed one, falls
    // through to a plain coloured rectangle.
    if (style.framebufferTexture)
        list()->AddImageRounded(imTexture(style.framebufferTexture), im(rect.min()), im(rect.max()), ImVec2(0, 1),
                                ImVec2(1, 0), colour, style.rounding);
    else if (style.texture && textures_.count(style.texture))
        list()->AddImageRounded(imTexture(style.texture), im(rect.min()), im(rect.max()), ImVec2(0, 0),
                                ImVec2(1, 1), colour, style.rounding);
    else
        list()->AddRectFilled(im(rect.min()), im(rect.max()), colour, style.rounding);
    list()->PopClipRect();
}

ButtonResult Hud::button(std::string_view id, const Rect& rect, const ButtonStyle& style) {
    if (!inFrame_) return {};
    // The touch area replaces the drawn rect for hit testing only, and only when both its sides
    // are positive.
    const Rect& pressed = style.touch.w > 0 && style.touch.h > 0 ? style.touch : rect;
    // A covered button takes no input but keeps its normal colours, since greying depends on
    // `interactable` alone.
    ButtonResult result = buttons_.update(id, pressed, style.interactable && !style.covered, input_);
    Color base = style.interactable ? style.colour : greyed(style.colour);
    if (result.held) base = scaled(base, 0.75f);
    ImageStyle face;
    face.colour = base;
    face.rounding = style.rounding;
    face.texture = style.texture;
    image(rect, face);
    list()->AddRect(im(rect.min()), im(rect.max()), packed(scaled(base, 0.6f)), style.rounding, 0,
                    std::max(1.0f, rect.h * 0.04f));
    Color textColour = style.interactable ? style.textColour : greyed(style.textColour);
    if (!style.label.empty()) {
        TextStyle t;
        // Without a set size the label takes 42% of the height, 42 pixels on a button 100 high.
        t.size = style.textSize > 0 ? style.textSize : rect.h * 0.42f;
        t.colour = textColour;
        t.wrap = true;
        Rect inner{rect.x + rect.h * 0.1f, rect.y, rect.w - rect.h * 0.2f, rect.h};
        text(inner, style.label, t);
    }
    if (!style.keyHint.empty()) {
        TextStyle hint;
        hint.size = keyHintSize(rect.h);
        hint.colour = {textColour.r, textColour.g, textColour.b, textColour.a * 0.85f};
        hint.h = HAlign::Right;
        hint.v = VAlign::Top;
        // Keeps the hint clear of the rounded corner: rounding 20 and height 60 give min(10, 6) +
        // 3 = 9 pixels from the right and half that from the top.
        float pad = std::min(style.rounding * 0.5f, rect.h * 0.1f) + 3;
        text({rect.x, rect.y + pad * 0.5f, rect.w - pad, rect.h}, style.keyHint, hint);
    }
    return result;
}

void Hud::circle(Vec2 centre, float radius, Color colour, float thickness) {
    if (!inFrame_) return;
    // Zero or negative thickness means a filled disc; the segment count of 0 lets ImGui choose one
    // from the radius.
    if (thickness <= 0)
        list()->AddCircleFilled(im(centre), radius, packed(colour), 0);
    else
        list()->AddCircle(im(centre), radius, packed(colour), 0, thickness);
}

void Hud::rectOutline(const Rect& rect, Color colour, float thickness, float rounding) {
    if (!inFrame_) return;
    list()->AddRect(im(rect.min()), im(rect.max()), packed(colour), rounding, 0, thickness);
}

void Hud::gradient(const Rect& rect, Color topLeft, Color topRight, Color bottomRight, Color bottomLeft) {
    if (!inFrame_) return;
    list()->AddRectFilledMultiColor(im(rect.min()), im(rect.max()), packed(topLeft), packed(topRight),
                                    packed(bottomRight), packed(bottomLeft));
}

// `rgba` must hold width x height x 4 bytes, top row first for image() to show it upright. Bad
// arguments return 0, which image() treats as no texture.
TextureId Hud::createTexture(int width, int height, const uint8_t* rgba) {
    if (width <= 0 || height <= 0 || !rgba) return 0;
    GlObject tex = GlObject::texture();
    glBindTexture(GL_TEXTURE_2D, tex.get());
    // GL's default minifying filter needs mipmaps, and none are uploaded, so without this the
    // texture would be incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    glBindTexture(GL_TEXTURE_2D, 0);
    // Read before the move, which leaves `tex` with name 0.
    TextureId id = tex.get();
    textures_[id] = std::move(tex);
    return id;
}

// Erasing the entry deletes the GL texture, so the context must be current. Shapes already drawn
// this frame refer to the id until end(), so destroy between frames. An unknown id is ignored.
void Hud::destroyTexture(TextureId id) { textures_.erase(id); }

}  // namespace bl
