#pragma once
// The "Horizontal" and "Vertical" axes as the keyboard and the gamepad's left stick give them:
// WASD and the arrow keys push an axis fully, the stick by how far it leans; on each axis the
// stronger of the two wins.

#include "platform/math/Vec.h"
#include "platform/input/DeviceInput.h"

namespace bl {

class DeviceAxes {
public:
    // x: Horizontal (+ right), y: Vertical (+ forward), each in [-1, 1].
    static Vec2 read(const DeviceInput& input);
};

}  // namespace bl
