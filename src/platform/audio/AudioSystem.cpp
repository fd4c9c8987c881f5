/*
 * Clamps and forwards the listener volume, and records each play before handing it to the device
 * when one is set.
 */
#include "platform/audio/AudioSystem.h"

#include <algorithm>

#include "platform/core/Engine.h"

namespace bl {

void AudioSystem::setListenerVolume(float v) {
    listenerVolume_ = std::clamp(v, 0.0f, 1.0f);
    if (volumeSink_) volumeSink_(listenerVolume_);
}

void AudioSystem::play(const std::string& sound, float volume) {
    // At 4096 entries the oldest 2048 go before the new one is added, leaving 2049, so timesPlayed
    // counts recent plays only.
    if (played_.size() >= kKeep) played_.erase(played_.begin(), played_.begin() + kKeep / 2);
    played_.push_back({engine_.time().frameCount, sound, volume});
    if (device_) device_(sound, volume);
}

int AudioSystem::timesPlayed(const std::string& sound) const {
    return static_cast<int>(std::count_if(played_.begin(), played_.end(),
                                          [&](const Played& p) { return p.sound == sound; }));
}

}  // namespace bl
