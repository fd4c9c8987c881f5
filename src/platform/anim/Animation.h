#pragma once
// The clip-based animation player: named clips that move the object's child parts, played at
// once or cross-faded over a fade time, each with its own playback speed.

#include <string>
#include <vector>

#include "platform/anim/AnimationClip.h"
#include "platform/core/Component.h"

namespace bl {

class Animation : public Component {
public:
    std::vector<AnimationClip> clips;
    float defaultFadeTime = 0.25f;
    std::string playOnStart;  // clip started when the component becomes active

    template <class T> static void describe(T& t) {
        t.field("clips", &Animation::clips)
            .field("defaultFadeTime", &Animation::defaultFadeTime)
            .field("playOnStart", &Animation::playOnStart)
            .method("Play", &Animation::playNamed)
            .method("CrossFade", &Animation::crossFadeNamed)
            .template property<std::string>("current", [](const Animation& a) { return a.current(); });
    }

    // Starts `clip` from its beginning at full weight, stopping every other. False if unknown.
    bool play(const std::string& clip);
    // Blends to `clip` over `fadeTime` seconds (negative: the default fade time).
    bool crossFade(const std::string& clip, float fadeTime = -1);
    void stop();
    bool isPlaying(const std::string& clip) const;
    // The clip with the most weight, or "".
    std::string current() const;
    void setSpeed(const std::string& clip, float speed);
    void setAllSpeeds(float speed);
    float speed(const std::string& clip) const;
    const AnimationClip* clip(const std::string& name) const;

    // The game reads this part's pose (a bite is measured from the head): it and the parts above
    // it are posed at every advance. So are parts that carry a collider or a body, or have one
    // below them.
    void keepExact(Transform& part);

    // Advances the playing clips by `dt` seconds and poses the parts: every part, or only those
    // kept exact (the others keep their last pose). The first advance poses every part.
    void advance(float dt, bool everyPart = true);

    void onEnable() override;
    void onDisable() override;
    void awake() override;

private:
    struct State {
        int clip;
        float time = 0;
        float weight = 0;
        float fadeRate = 0;  // weight change per second; negative fades out
    };
    struct Rest {
        Ref<Transform> part;  // empty once the part is removed
        Vec3 position;
        Quat rotation;
        Vec3 scale;
        bool exact = false;  // posed at every advance
    };
    int indexOf(const std::string& name) const;
    void bindParts();
    void markExact();
    void pose(bool everyPart);

    friend class AnimationSystem;
    bool listed_ = false, inList_ = false;  // enabled, and still held by the system's list
    uint8_t phase_ = 0;  // spreads the frames on which far players pose every part

    std::vector<Ref<Transform>> keptExact_;

    std::vector<State> states_;
    std::vector<float> speeds_;
    std::vector<std::vector<int>> bound_;  // per clip, per track: index of the part in rest_, or -1
    std::vector<Rest> rest_;
    // A channel's keys in order, copied into baked_ as [t, x, y, z]: one block per player
    // instead of a heap block per key.
    struct Channel {
        uint32_t first = 0, count = 0;
        size_t cursor = 0;
    };
    struct Cursors {
        bool inOrder = false;  // all three channels' keys in time order; then the channels hold them
        Channel position, rotation, scale;
    };
    Channel bake(const std::vector<AnimationKey>& keys);
    Vec3 sample(Channel& c, float time) const;
    std::vector<std::vector<Cursors>> cursors_;  // per clip, per track
    std::vector<float> baked_;
    struct Acc {
        Vec3 position, scale;
        Quat rotation{0, 0, 0, 0};
        float weight = 0;
    };
    std::vector<Acc> acc_;  // kept between poses to spare an allocation a frame
    bool bound = false;
    void playNamed(std::string c) { play(c); }
    void crossFadeNamed(std::string c) { crossFade(c); }
};

}  // namespace bl
