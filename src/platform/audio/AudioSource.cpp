/*
 * Starts a source's sound by handing its name and volume to the engine's AudioSystem, either on
 * request or when the component is enabled.
 */
#include "platform/audio/AudioSource.h"

#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"

namespace bl {

std::string AudioSource::soundName() const { return clip.empty() ? gameObject().name() : clip; }

void AudioSource::play() {
    if (!isActiveAndEnabled()) return;
    // Set before the mute test, so a muted source still counts as playing.
    playing_ = true;
    if (mute) return;
    engine().system<AudioSystem>().play(soundName(), volume);
}

void AudioSource::onEnable() {
    if (playOnAwake) play();
}

}  // namespace bl
