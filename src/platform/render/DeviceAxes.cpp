/*
 * Turns held keys and the gamepad's left stick into one movement vector. read has keyAxis combine
 * opposite directions into -1, 0 or 1, then lets stronger choose between keys and stick for each
 * axis by itself; no state is kept between calls.
 */
#include "platform/render/DeviceAxes.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/ui/KeyBindings.h"

namespace bl {

namespace {

struct Direction {
    const char* name;
    Key first, second;  // the defaults
};

// Whether a key of the direction is held: the bound ones, else the defaults.
bool held(const DeviceInput& in, const KeyBindings* keys, const Direction& d) {
    if (keys && keys->bound(d.name)) {
        const auto& all = keys->bindings();
        return std::any_of(all.begin(), all.end(), [&](const KeyBindings::Binding& b) { return b.button == d.name && in.held(b.key); });
    }
    return in.held(d.first) || in.held(d.second);
}

float keyAxis(const DeviceInput& in, const KeyBindings* keys, const Direction& minus, const Direction& plus) {
    // Opposite keys held together cancel to 0, which leaves the axis to the stick.
    return (held(in, keys, plus) ? 1.0f : 0.0f) - (held(in, keys, minus) ? 1.0f : 0.0f);
}

// On a tie the first argument wins: keys at -1 against a stick at 1 give -1.
float stronger(float a, float b) { return std::fabs(b) > std::fabs(a) ? b : a; }

}  // namespace

Vec2 DeviceAxes::read(const DeviceInput& in, const KeyBindings* keys) {
    const Direction left{kLeft, Key::A, Key::Left}, right{kRight, Key::D, Key::Right};
    const Direction back{kBack, Key::S, Key::Down}, forward{kForward, Key::W, Key::Up};
    Vec2 fromKeys{keyAxis(in, keys, left, right), keyAxis(in, keys, back, forward)};
    Vec2 stick = in.gamepad.connected ? in.gamepad.leftStick : Vec2{};
    return {stronger(fromKeys.x, stick.x), stronger(fromKeys.y, stick.y)};
}

}  // namespace bl
