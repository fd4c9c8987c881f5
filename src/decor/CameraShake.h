#pragma once
// A gentle endless sway of its object (a camera): a large slow swing and a small quick one, in
// the screen plane around where the object started.

#include "decor/Noise.h"
#include "platform/core/Component.h"
#include "platform/math/Vec.h"

namespace bl {

class CameraShake : public Component {
public:
    float bigRadius = 3;
    float bigSpeed = 0.5f;
    float smallRadius = 0.5f;
    float smallSpeed = 2;

    template <class T> static void describe(T& t) {
        t.field("bigRadius", &CameraShake::bigRadius)
            .field("bigSpeed", &CameraShake::bigSpeed)
            .field("smallRadius", &CameraShake::smallRadius)
            .field("smallSpeed", &CameraShake::smallSpeed)
            .template property<Vec3>("initPos", [](const CameraShake& c) { return c.initPos; });
    }

    void start() override;
    void update() override;

private:
    Transform* myTransform = nullptr;
    Vec3 initPos;
    Noise noiseBigX, noiseBigY, noiseSmallX, noiseSmallY;
};

}  // namespace bl
