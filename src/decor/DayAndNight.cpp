#include "decor/DayAndNight.h"

#include <cmath>
#include <numbers>

#include "platform/core/Engine.h"
#include "platform/view/EnvironmentLight.h"

namespace bl {

namespace {

constexpr float kSwing = 0.4f;

}  // namespace

DayAndNight* DayAndNight::Instance(Engine& engine) { return lazyInstance<DayAndNight>(engine, "DayAndNight"); }

float DayAndNight::exposureAt(float seconds) const { return defaultExposure + kSwing * std::cos(seconds * timeNight); }

void DayAndNight::start() {
    DayFrequency = std::numbers::pi_v<float> / DayLength;
    timeNight = timeNull;
}

void DayAndNight::update() {
    t += engine().time().unscaledDeltaTime;
    DayFrequency = std::numbers::pi_v<float> / DayLength;
    exposure = exposureAt(t);
    if (EnvironmentLight* l = light()) {
        l->skyExposure = exposure;
        l->ambientExposure = exposure;
        l->exposure = sunAtDay_ * exposure;
    }
}

// The scene's light knob: its own, else the scene's, else one made on this object.
EnvironmentLight* DayAndNight::light() {
    if (EnvironmentLight* l = light_.get()) return l;
    EnvironmentLight* l = getComponent<EnvironmentLight>();
    if (!l) l = engine().findObjectOfType<EnvironmentLight>();
    if (!l) l = &gameObject().addComponent<EnvironmentLight>();
    light_ = l;
    sunAtDay_ = l->exposure;
    return l;
}

}  // namespace bl
