#pragma once
// Turns the scene's widgets into what the HUD draws this frame: every active object with a
// UiRect, parents before their children, siblings by their `order` (ties keep scene order),
// roots in scene order; on each object its image or button first, then its text, then its
// colour picker and joystick. Layout follows UiRect::screenRect, so it fits any window size.

#include <vector>

#include "platform/input/DeviceInput.h"
#include "platform/math/Vec.h"
#include "platform/ui/UiRect.h"
#include "platform/view/HudItem.h"

namespace bl {

class Engine;
class KeyBindings;

class WidgetList {
public:
    static std::vector<const GameObject*> drawOrder(const Engine& engine);
    // How a screen of that size is laid out, by the engine's Screen (its density and touch).
    static UiLayout layout(const Engine& engine, Vec2 screen);
    // `keys` adds each button's key hint, in the form of `device` (none for a finger).
    static std::vector<HudItem> collect(const Engine& engine, Vec2 screen, const KeyBindings* keys = nullptr,
                                        InputDevice device = InputDevice::Keyboard);
    // Taps the button the item shows; false when it is gone, hidden or not interactable.
    static bool click(const HudItem& item);
};

}  // namespace bl
