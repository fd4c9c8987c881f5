/*
 * Sums a large and a small noise on each of two axes and moves the object by the result.
 */
#include "decor/CameraShake.h"

#include "platform/core/Engine.h"

namespace bl {

void CameraShake::start() {
    myTransform = &transform();
    initPos = myTransform->position();
    Random& random = engine().random();
    noiseBigX = Noise(random, bigSpeed);
    noiseBigY = Noise(random, bigSpeed);
    noiseSmallX = Noise(random, smallSpeed);
    noiseSmallY = Noise(random, smallSpeed);
}

void CameraShake::update() {
    float dt = engine().time().deltaTime;
    float bigX = noiseBigX.Update(dt);
    float smallX = noiseSmallX.Update(dt);
    float bigY = noiseBigY.Update(dt);
    float smallY = noiseSmallY.Update(dt);
    // The offset is added to the starting position, not the current one, so the sway never builds
    // up into drift.
    myTransform->setPosition(initPos + Vec3{bigX * bigRadius + smallX * smallRadius,
                                            bigY * bigRadius + smallY * smallRadius, 0});
}

}  // namespace bl
