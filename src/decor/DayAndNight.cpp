#include "decor/DayAndNight.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/core/Engine.h"
#include "platform/view/EnvironmentLight.h"

namespace bl {

namespace {

constexpr float kSwing = 0.4f;
// The share of the day's direct light the moon keeps: below it a dark animal on dark grass was
// lost at midnight while the sky still reads as night.
constexpr float kMoonlight = 0.35f;
// Cool light on upright edges in the darkest hours, full at the bottom of the cycle.
constexpr Color kMoonRim{0.3f, 0.36f, 0.5f, 1};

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
        l->exposure = sunAtDay_ * std::max(exposure, kMoonlight);
        float night = std::clamp((defaultExposure - exposure) / kSwing, 0.0f, 1.0f);
        l->rim = {kMoonRim.r * night, kMoonRim.g * night, kMoonRim.b * night, 1};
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
