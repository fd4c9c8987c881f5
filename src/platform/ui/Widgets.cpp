/*
 * Reads the joystick's axes from the pointer's drag while one lasts, otherwise from Input's
 * scripted value.
 */
#include "platform/ui/Widgets.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/input/Input.h"

namespace bl {

float Joystick::horizontal() const {
    if (dragging_) return value_.x;
    return engine().system<Input>().scriptedJoystick().x;
}

float Joystick::vertical() const {
    if (dragging_) return value_.y;
    return engine().system<Input>().scriptedJoystick().y;
}

void Joystick::drag(Vec2 value) {
    float len = value.length();
    // A drag of (3, 4) has length 5 and becomes (0.6, 0.8), keeping its direction.
    value_ = len > 1 ? value / len : value;
    dragging_ = true;
}

void Joystick::release() {
    dragging_ = false;
    value_ = {};
    heldAt_.reset();
}

}  // namespace bl
