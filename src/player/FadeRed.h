#pragma once
// Shows the image of its object at `intensity` and fades it out at `speed` opacity a second:
// the red damage flash and the revival fade.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vec.h"

namespace bl {

class Engine;
class Image;

class FadeRed : public Component {
public:
    bool on = false;  // a fade is running
    float intensity = 0;
    float speed = 0;

    template <class T> static void describe(T& t) {
        t.field("on", &FadeRed::on)
            .field("intensity", &FadeRed::intensity)
            .field("speed", &FadeRed::speed)
            .template property<float>("t", [](const FadeRed& f) { return f.t; })
            .method("StartFade", &FadeRed::StartFade);
    }

    // Shows the red flash at full intensity; it fades out over the next frames.
    void StartFade();
    // Starts the fade of the scene object named "FadeRed", the red screen flash of a hurt bird,
    // when the scene has one.
    static void flashScreen(Engine& engine);
    float opacity() const { return t; }

    void awake() override;
    void update() override;

private:
    void setOpacity(float a);

    float t = 0;
    Color cimg;  // carried
};

}  // namespace bl
