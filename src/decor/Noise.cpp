/*
 * Slides a sample point diagonally through Perlin noise, by speed times elapsed time.
 */
#include "decor/Noise.h"

#include "platform/core/Random.h"

namespace bl {

Noise::Noise(Random& random, float speed_) : speed(speed_) {
    float x = random.value();
    float y = random.value();
    seed = {x, y};
}

float Noise::Update(float deltaTime) {
    float step = speed * deltaTime;
    seed = {seed.x + step, seed.y + step};
    // Stretches 0..1 to -1..1: 0.75 becomes 0.5.
    return 2 * perlinNoise(seed.x, seed.y) - 1;
}

}  // namespace bl
