/*
 * Adds the playing voices into a mono scratch buffer, applies the master volume and limiter, then
 * copies the result to each channel. Voices stay in starting order, so the front one is the
 * oldest.
 */
#include "platform/render/SoundMixer.h"

#include <algorithm>
#include <cmath>

namespace bl {

void SoundMixer::play(Samples samples, float volume) {
    if (!samples || samples->empty() || volume <= 0) return;
    if (static_cast<int>(voices_.size()) >= maxVoices_ && !voices_.empty()) voices_.erase(voices_.begin());
    voices_.push_back({std::move(samples), 0, volume});
}

void SoundMixer::setMasterVolume(float volume) { master_ = std::clamp(volume, 0.0f, 1.0f); }

// Values up to 0.8 pass unchanged; 1.0 becomes 0.8 + 0.2 * tanh(1), about 0.95.
float SoundMixer::limit(float v) {
    // Loud overlaps bend softly towards 1 instead of clipping hard.
    constexpr float knee = 0.8f;
    float a = std::fabs(v);
    if (a <= knee) return v;
    float bent = knee + (1 - knee) * std::tanh((a - knee) / (1 - knee));
    return v < 0 ? -bent : bent;
}

void SoundMixer::mix(float* out, int frames, int channels) {
    size_t n = static_cast<size_t>(frames);
    scratch_.assign(n, 0.0f);
    for (Voice& v : voices_) {
        const std::vector<float>& s = *v.samples;
        // Finished voices are erased before mix() returns, so position is below the size here and
        // the unsigned subtraction cannot wrap.
        size_t count = std::min(n, s.size() - v.position);
        for (size_t i = 0; i < count; ++i) scratch_[i] += s[v.position + i] * v.volume;
        v.position += count;
    }
    std::erase_if(voices_, [](const Voice& v) { return v.position >= v.samples->size(); });
    for (size_t i = 0; i < n; ++i) {
        float value = limit(scratch_[i] * master_);
        for (int c = 0; c < channels; ++c) out[i * static_cast<size_t>(channels) + static_cast<size_t>(c)] = value;
    }
}

}  // namespace bl
