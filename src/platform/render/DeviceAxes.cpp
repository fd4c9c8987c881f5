/*
 * Reads keys and stick into one pair of axes, choosing the stronger source for x and y separately.
 */
#include "platform/render/DeviceAxes.h"

#include <cmath>

namespace bl {

namespace {

// Two keys for the same direction count once and opposite ones cancel: D with Right gives 1, A
// with D gives 0.
float keyAxis(const DeviceInput& in, Key minusA, Key minusB, Key plusA, Key plusB) {
    float v = 0;
    if (in.held(plusA) || in.held(plusB)) v += 1;
    if (in.held(minusA) || in.held(minusB)) v -= 1;
    return v;
}

// Compares sizes but keeps the sign; a tie goes to `a`, here the keys.
float stronger(float a, float b) { return std::fabs(b) > std::fabs(a) ? b : a; }

}  // namespace

Vec2 DeviceAxes::read(const DeviceInput& in) {
    Vec2 keys{keyAxis(in, Key::A, Key::Left, Key::D, Key::Right), keyAxis(in, Key::S, Key::Down, Key::W, Key::Up)};
    Vec2 stick = in.gamepad.connected ? in.gamepad.leftStick : Vec2{};
    return {stronger(keys.x, stick.x), stronger(keys.y, stick.y)};
}

}  // namespace bl
