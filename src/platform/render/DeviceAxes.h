#pragma once
// The "Horizontal" and "Vertical" axes as the keyboard and the gamepad's left stick give them:
// the movement keys push an axis fully, the stick by how far it leans; on each axis the stronger
// of the two wins. The movement keys are those bound to the names kForward, kBack, kLeft and
// kRight (keys.json, the player's settings); a direction bound to no key keeps its default,
// W or Up, S or Down, A or Left, D or Right.

#include "platform/input/DeviceInput.h"
#include "platform/math/Vec.h"

namespace bl {

class KeyBindings;

class DeviceAxes {
public:
    static constexpr const char* kForward = "Vertical+";
    static constexpr const char* kBack = "Vertical-";
    static constexpr const char* kLeft = "Horizontal-";
    static constexpr const char* kRight = "Horizontal+";

    // x: Horizontal (+ right), y: Vertical (+ forward), each in [-1, 1].
    static Vec2 read(const DeviceInput& input, const KeyBindings* keys = nullptr);
};

}  // namespace bl
