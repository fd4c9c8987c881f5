/*
 * Axis values from devices and scripts are kept apart under the same names and merged on reading,
 * while taps queue up until they are taken.
 */
#include "platform/input/Input.h"

#include <algorithm>
#include <cmath>

namespace bl {

float Input::axis(const std::string& name) const {
    auto d = device_.find(name);
    // A centred device gives way to the script: device 0 and script 0.5 read as 0.5.
    if (d != device_.end() && std::fabs(d->second) > 1e-6f) return d->second;
    auto s = script_.find(name);
    return s == script_.end() ? 0.0f : s->second;
}

// Stores a value that is not finite as 0, since clamp would let NaN through.
void Input::setAxis(Source source, const std::string& name, float value) {
    (source == Source::Device ? device_ : script_)[name] = std::isfinite(value) ? std::clamp(value, -1.0f, 1.0f) : 0.0f;
}

void Input::setScriptedJoystick(Vec2 v) {
    // Within the stick's travel; a value that is not a number leaves it centred.
    auto travel = [](float f) { return std::isfinite(f) ? std::clamp(f, -1.0f, 1.0f) : 0.0f; };
    scriptedJoystick_ = {travel(v.x), travel(v.y)};
}

void Input::noteTap(const std::string& objectName) {
    if (keepTaps_) taps_.push_back(objectName);
}

std::vector<std::string> Input::takeTaps() {
    std::vector<std::string> out;
    out.swap(taps_);
    return out;
}

}  // namespace bl
