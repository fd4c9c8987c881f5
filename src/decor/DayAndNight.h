#pragma once
// A slow day and night: the sky's exposure, the ambient light and the sun's light on the ground
// swing together round a middle value on real time, so the cycle runs on while the game is
// paused. At 1 all are as the scene designs its daylight; at night the ground darkens with the
// sky, down to a floor of moonlight, and the edges of upright shapes catch a cool rim so a dark
// animal still reads against dark grass.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace bl {

class EnvironmentLight;

class DayAndNight : public Component {
public:
    float DayLength = 300;
    float DayFrequency = 0;  // computed; nothing reads it
    Ref<GameObject> btnSleep, screenSleep;  // carried
    bool isBntActive = false;               // carried
    float timeNight = 0.01f;  // radians per real second
    float timeNull = 0.01f;   // the speed the cycle starts with
    float t = 0;              // real seconds since it started
    float exposure = 0;
    float defaultExposure = 0.6f;

    template <class T> static void describe(T& t) {
        t.field("DayLength", &DayAndNight::DayLength)
            .field("DayFrequency", &DayAndNight::DayFrequency)
            .field("btnSleep", &DayAndNight::btnSleep)
            .field("screenSleep", &DayAndNight::screenSleep)
            .field("isBntActive", &DayAndNight::isBntActive)
            .field("timeNight", &DayAndNight::timeNight)
            .field("timeNull", &DayAndNight::timeNull)
            .field("t", &DayAndNight::t)
            .field("exposure", &DayAndNight::exposure)
            .field("defaultExposure", &DayAndNight::defaultExposure);
    }

    static DayAndNight* Instance(Engine& engine);

    // The brightness at `seconds` into the cycle.
    float exposureAt(float seconds) const;

    void start() override;
    void update() override;

private:
    EnvironmentLight* light();

    Ref<EnvironmentLight> light_;
    float sunAtDay_ = 1;  // the light's own exposure, taken as the day's
};

}  // namespace bl
