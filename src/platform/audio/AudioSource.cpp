#include "platform/audio/AudioSource.h"

#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"

namespace bl {

std::string AudioSource::soundName() const { return clip.empty() ? gameObject().name() : clip; }

void AudioSource::play() {
    if (!isActiveAndEnabled()) return;
    playing_ = true;
    if (mute) return;
    auto& audio = engine().system<AudioSystem>();
    audio.play(soundName(), volume * audio.listenerVolume());
}

void AudioSource::onEnable() {
    if (playOnAwake) play();
}

}  // namespace bl
