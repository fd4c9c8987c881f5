/*
 * Maps playing time into a clip and interpolates its keys, with a check that tells Animation
 * whether a moving cursor may replace the full search.
 */
#include "platform/anim/AnimationClip.h"

#include <cmath>

namespace bl {

float AnimationClip::localTime(float time) const {
    if (length <= 0) return 0;
    if (!loop) return time < length ? time : length;
    float t = std::fmod(time, length);
    // fmod keeps the sign: with length 2, time 5 gives 1, and -0.5 is lifted to 1.5.
    return t < 0 ? t + length : t;
}

bool keysInOrder(const std::vector<AnimationKey>& keys) {
    // Equal times count as ordered.
    for (size_t i = 1; i < keys.size(); ++i)
        if (keys[i][0] < keys[i - 1][0]) return false;
    return true;
}

Vec3 sampleKeys(const std::vector<AnimationKey>& keys, float time, Vec3 fallback) {
    auto at = [&](size_t i) {
        const auto& k = keys[i];
        return Vec3{k[1], k[2], k[3]};
    };
    if (keys.empty()) return fallback;
    if (time <= keys.front()[0]) return at(0);
    for (size_t i = 1; i < keys.size(); ++i) {
        // Stops at the first key not before time: between keys at 1 and 3, time 1.5 gives f =
        // 0.25.
        if (time > keys[i][0]) continue;
        float t0 = keys[i - 1][0], t1 = keys[i][0];
        float f = t1 > t0 ? (time - t0) / (t1 - t0) : 1.0f;
        return lerp(at(i - 1), at(i), f);
    }
    return at(keys.size() - 1);
}

}  // namespace bl
