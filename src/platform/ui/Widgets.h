#pragma once
// Text labels, images and the joystick as data; the renderer draws them. Buttons are in
// Button.h.

#include <optional>
#include <string>
#include <vector>

#include "platform/content/EnumNames.h"
#include "platform/core/Component.h"
#include "platform/math/Vec.h"
#include "platform/view/RenderTexture.h"
#include "platform/view/Texture.h"

namespace bl {

class Engine;

enum class TextAlign { Left, Center, Right };
template <> struct EnumNames<TextAlign> {
    static constexpr std::pair<TextAlign, const char*> values[] = {
        {TextAlign::Left, "Left"}, {TextAlign::Center, "Center"}, {TextAlign::Right, "Right"}};
};

class Text : public Component {
public:
    std::string text;
    std::string touchText;  // shown instead on a touch screen, where a text about keys would mislead
    float fontSize = 24;
    Color color{1, 1, 1, 1};
    TextAlign alignment = TextAlign::Center;

    template <class T> static void describe(T& t) {
        t.field("text", &Text::text)
            .field("touchText", &Text::touchText)
            .field("fontSize", &Text::fontSize)
            .field("color", &Text::color)
            .field("alignment", &Text::alignment);
    }
};

enum class FillMethod { Horizontal, Vertical, Radial };
template <> struct EnumNames<FillMethod> {
    static constexpr std::pair<FillMethod, const char*> values[] = {
        {FillMethod::Horizontal, "Horizontal"}, {FillMethod::Vertical, "Vertical"}, {FillMethod::Radial, "Radial"}};
};

class Image : public Component {
public:
    Color color{1, 1, 1, 1};
    float fillAmount = 1;
    FillMethod fillMethod = FillMethod::Horizontal;
    bool raycastTarget = false;  // catches pointer input over its rect
    float cornerRadius = 0;
    Texture sprite;  // a pattern drawn over the colour; none by default
    Ref<RenderTexture> texture;  // set at run time: the image shows what cameras drew into it

    template <class T> static void describe(T& t) {
        t.field("color", &Image::color)
            .field("sprite", &Image::sprite)
            .field("fillAmount", &Image::fillAmount)
            .field("fillMethod", &Image::fillMethod)
            .field("raycastTarget", &Image::raycastTarget)
            .field("cornerRadius", &Image::cornerRadius);
    }
};

// The on-screen joystick: a pointer dragging inside it gives its axes in [-1, 1]; without a
// drag it reads the script's value.
class Joystick : public Component {
public:
    float radius = 90;  // reference pixels

    template <class T> static void describe(T& t) {
        t.field("radius", &Joystick::radius)
            .template property<float>("Horizontal", [](const Joystick& j) { return j.horizontal(); })
            .template property<float>("Vertical", [](const Joystick& j) { return j.vertical(); });
    }

    float horizontal() const;
    float vertical() const;
    // A pointer holds the stick at `value` (already in [-1, 1]).
    void drag(Vec2 value);
    void release();
    bool dragging() const { return dragging_; }
    // Where a thumb that landed away from the stick holds it (screen pixels); the stick is
    // drawn there until released.
    void holdAt(Vec2 centre) { heldAt_ = centre; }
    const std::optional<Vec2>& heldAt() const { return heldAt_; }

private:
    bool dragging_ = false;
    Vec2 value_;
    std::optional<Vec2> heldAt_;
};

}  // namespace bl
