#pragma once
// The one seedable random generator. Same seed, same sequence, on every platform.

#include <cstdint>

namespace bl {

class Random {
public:
    explicit Random(uint64_t seed = 12345) { setSeed(seed); }
    void setSeed(uint64_t seed);

    uint32_t nextU32();
    // Integer in [min, max) ; returns min when max <= min.
    int range(int min, int maxExclusive);
    // Integer in [min, max].
    int rangeInclusive(int min, int max) { return range(min, max + 1); }
    // Float in [min, max], both ends possible.
    float range(float min, float max);
    // Float in [0, 1].
    float value();

private:
    uint64_t state_ = 0;
    uint64_t inc_ = 0;
};

// Smooth 2D gradient noise in [0, 1]; the same point always gives the same value.
float perlinNoise(float x, float y);

}  // namespace bl
