#pragma once
// A keyframed motion of a model's parts. Each track moves one descendant (by path of names)
// with keys [time, x, y, z] for its local position, rotation (Euler degrees) or scale.

#include <array>
#include <string>
#include <vector>

#include "platform/math/Quat.h"

namespace bl {

class Transform;

// [time, x, y, z]: content with fewer or more numbers is refused at load.
using AnimationKey = std::array<float, 4>;

struct AnimationTrack {
    std::string path;
    std::vector<AnimationKey> position, rotation, scale;

    template <class T> static void describe(T& t) {
        t.field("path", &AnimationTrack::path)
            .field("position", &AnimationTrack::position)
            .field("rotation", &AnimationTrack::rotation)
            .field("scale", &AnimationTrack::scale);
    }
};

struct AnimationClip {
    std::string name;
    float length = 1;
    bool loop = true;
    std::vector<AnimationTrack> tracks;

    template <class T> static void describe(T& t) {
        t.field("name", &AnimationClip::name)
            .field("length", &AnimationClip::length)
            .field("loop", &AnimationClip::loop)
            .field("tracks", &AnimationClip::tracks);
    }

    // The clip's local time for a playing time: wrapped when looping, held at the end otherwise.
    float localTime(float time) const;
    bool finished(float time) const { return !loop && time >= length; }
};

// Samples keys at `time` (linear between keys, held outside them); no keys give `fallback`.
Vec3 sampleKeys(const std::vector<AnimationKey>& keys, float time, Vec3 fallback);
// Keys whose times never go back, so a cursor may be kept over them.
bool keysInOrder(const std::vector<AnimationKey>& keys);

}  // namespace bl
