#pragma once
// One thing the HUD shows this frame, in screen pixels (origin top-left, y down): plain data that
// the drawer paints without knowing the widget components it came from.

#include <cstdint>
#include <string>

#include "platform/core/Ref.h"
#include "platform/math/Vec.h"
#include "platform/view/RenderTexture.h"
#include "platform/view/Texture.h"

namespace bl {

class Button;
class ColorPicker;
class GameObject;
class Joystick;

struct HudItem {
    enum class Kind : uint8_t { Panel, Text, Button, Joystick, ColorPicker };
    enum class Fill : uint8_t { Horizontal, Vertical, Radial };
    enum class Align : uint8_t { Left, Centre, Right };

    Kind kind = Kind::Panel;
    float x = 0, y = 0, w = 0, h = 0;
    const GameObject* object = nullptr;

    // Panels and buttons.
    Color colour{1, 1, 1, 1};
    float fill = 1;
    Fill fillMethod = Fill::Horizontal;
    float rounding = 0;
    Texture picture;  // marks over the colour
    Ref<RenderTexture> renderTexture;  // a camera's picture, stretched over the rect

    // Text, and a button's label.
    std::string text;
    float textSize = 24;
    Color textColour{1, 1, 1, 1};
    Align align = Align::Centre;

    // Panels: the image catches the pointer, so buttons drawn before it under it cannot be pressed.
    bool catchesPointer = false;

    // Buttons (and joysticks, for `covered`).
    bool interactable = true;
    bool covered = false;  // under a later panel that catches the pointer: drawn, never pressed
    bool focused = false;  // the gamepad's focus is on it
    std::string keyHint;
    // Where a finger presses it: the rect, grown on a touch screen to a finger's size but never
    // into another button's.
    Vec2 touchMin, touchMax;
    std::string id;  // stable while the object lives, for the press-and-release tracking
    Ref<Button> button;

    // Joysticks: the stick's value (+y up) and the knob's travel in pixels.
    Vec2 stick;
    float radius = 0;
    Ref<Joystick> joystick;

    // Colour pickers: the marker's place across the rect, (0, 0) top left.
    Vec2 marker;
    Ref<ColorPicker> picker;

    Vec2 centre() const { return {x + w * 0.5f, y + h * 0.5f}; }
    bool contains(Vec2 p) const { return p.x >= x && p.y >= y && p.x < x + w && p.y < y + h; }
    bool touches(Vec2 p) const { return p.x >= touchMin.x && p.y >= touchMin.y && p.x < touchMax.x && p.y < touchMax.y; }
};

}  // namespace bl
