#pragma once
// A gamepad that exists only in software, for input scripts' "pad" lines: SDL's virtual joystick
// with the standard pad's buttons and axes, so its presses reach the game through the same
// events and game-controller mapping as a real pad's.

#include <SDL.h>

namespace bl {

class VirtualPad {
public:
    VirtualPad() = default;
    ~VirtualPad();
    VirtualPad(const VirtualPad&) = delete;
    VirtualPad& operator=(const VirtualPad&) = delete;

    // `control`: a pad button's name (value 0 or 1; a trigger 0 to 1), "LeftX", "LeftY",
    // "RightX", "RightY" (-1 to 1, +y up), or "plugged" (1 plugs the pad in, 0 pulls it out).
    // A button or axis plugs the pad in first. False when SDL refuses.
    bool set(const char* control, float value);
    bool plugged() const { return index_ >= 0; }

private:
    bool plug();
    void unplug();

    int index_ = -1;
    SDL_Joystick* joystick_ = nullptr;
};

}  // namespace bl
