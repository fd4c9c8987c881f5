#pragma once
// A smooth random signal in [-1, 1]: a walk through two-dimensional gradient noise from a random
// starting point.

#include "platform/math/Vec.h"

namespace bl {

class Random;

class Noise {
public:
    Vec2 seed;
    float speed = 0;

    Noise() = default;
    Noise(Random& random, float speed);

    // Moves on by `deltaTime` (scaled seconds) and returns the signal there.
    float Update(float deltaTime);
};

}  // namespace bl
