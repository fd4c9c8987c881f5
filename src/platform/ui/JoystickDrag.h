#pragma once
// Lets pointers hold the on-screen joysticks: a mouse button or finger that goes down inside a
// joystick's rect drags it until lifted, wherever it moves meanwhile; every pointer counts on
// its own, so one thumb steers while another taps buttons. A finger that lands anywhere in the
// left part of the screen off the buttons takes the first free joystick, centred under it.

#include <functional>
#include <map>
#include <vector>

#include "platform/input/DeviceInput.h"
#include "platform/view/HudItem.h"

namespace bl {

class JoystickDrag {
public:
    // Applies this frame's pointers to the joysticks among `items`. A pointer that `taken` says
    // belongs to something else (a button) never grabs a joystick.
    // `screenWidth` (pixels) places the left part; 0 leaves only the joysticks' own rects.
    void update(const std::vector<HudItem>& items, const std::vector<Pointer>& pointers,
                const std::function<bool(int pointerId)>& taken = {}, float screenWidth = 0);
    // The share of the screen's width, from the left, where a thumb takes a joystick.
    static constexpr float kThumbZone = 0.45f;
    // Lets go of every joystick, as when the window loses focus.
    void releaseAll();
    bool holding(int pointerId) const { return grips_.count(pointerId) != 0; }

    // The stick's value for a pointer at `pointer`: the offset from `centre` over `radius`
    // pixels, +y up, at most 1 long.
    static Vec2 stickValue(Vec2 pointer, Vec2 centre, float radius);

private:
    void grab(const std::vector<HudItem>& items, const Pointer& p, float screenWidth);
    bool held(const Joystick* stick) const;

    struct Grip {
        Ref<Joystick> joystick;
        Vec2 centre;
        float radius = 1;
    };
    std::map<int, Grip> grips_;
};

}  // namespace bl
