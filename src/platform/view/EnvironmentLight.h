#pragma once
// Scene-wide light that game code may change while playing (a day-night cycle dims it). When a
// scene has an active one, it wins over the exposure and ambient colour of the scene's
// "environment" block.

#include "platform/core/Component.h"
#include "platform/math/Vec.h"

namespace bl {

class EnvironmentLight : public Component {
public:
    float exposure = 1;                   // scales every lit surface: 1 is full daylight
    Color ambient{0.5f, 0.55f, 0.65f, 1};  // the light that reaches faces turned from the sun
    float ambientExposure = 1;  // scales the strength of that light: 1 as the scene sets it
    float skyExposure = 1;      // scales the brightness of the sky itself: 1 as the scene sets it
    Color rim{0, 0, 0, 1};      // light on the edges of upright shapes (moonlight): none by day

    template <class T> static void describe(T& t) {
        t.field("exposure", &EnvironmentLight::exposure)
            .field("ambient", &EnvironmentLight::ambient)
            .field("ambientExposure", &EnvironmentLight::ambientExposure)
            .field("skyExposure", &EnvironmentLight::skyExposure)
            .field("rim", &EnvironmentLight::rim);
    }
};

}  // namespace bl
