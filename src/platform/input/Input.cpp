#include "platform/input/Input.h"

#include <algorithm>
#include <cmath>

namespace bl {

float Input::axis(const std::string& name) const {
    auto d = device_.find(name);
    if (d != device_.end() && std::fabs(d->second) > 1e-6f) return d->second;
    auto s = script_.find(name);
    return s == script_.end() ? 0.0f : s->second;
}

void Input::setAxis(Source source, const std::string& name, float value) {
    (source == Source::Device ? device_ : script_)[name] = std::clamp(value, -1.0f, 1.0f);
}

}  // namespace bl
