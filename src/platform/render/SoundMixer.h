#pragma once
// Plays many sound buffers at once into one output stream. Not thread-safe by itself: the
// sound device calls mix() from its audio thread while holding the device lock.

#include <memory>
#include <vector>

namespace bl {

class SoundMixer {
public:
    using Samples = std::shared_ptr<const std::vector<float>>;

    explicit SoundMixer(int maxVoices = 32) : maxVoices_(maxVoices) {}

    // Starts `samples` (mono) at `volume`; past the voice limit the oldest voice stops.
    void play(Samples samples, float volume);
    // Writes `frames` frames of `channels` interleaved channels, the mono voices on each.
    void mix(float* out, int frames, int channels);
    void stopAll() { voices_.clear(); }
    void setMasterVolume(float volume);
    float masterVolume() const { return master_; }
    int activeVoices() const { return static_cast<int>(voices_.size()); }

private:
    struct Voice {
        Samples samples;
        size_t position = 0;
        float volume = 1;
    };
    static float limit(float v);

    std::vector<Voice> voices_;
    int maxVoices_;
    float master_ = 1.0f;
    std::vector<float> scratch_;
};

}  // namespace bl
