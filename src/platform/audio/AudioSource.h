/*
 * Holds the settings of one sound source and whether it was asked to play, and publishes both
 * settings and actions by name through describe().
 */
#pragma once
// A sound on a scene object. Its clip names the generated sound ("" = the object's name).

#include <string>

#include "platform/core/Component.h"

namespace bl {

class AudioSource : public Component {
public:
    std::string clip;
    float volume = 1;
    bool mute = false;
    bool playOnAwake = false;
    bool loop = false;

    // The strings are the names others use for these members, so they must stay stable even if a
    // C++ member is renamed. "Play" and "Stop" are capitalised, unlike the methods they call.
    template <class T> static void describe(T& t) {
        t.field("clip", &AudioSource::clip)
            .field("volume", &AudioSource::volume)
            .field("mute", &AudioSource::mute)
            .field("playOnAwake", &AudioSource::playOnAwake)
            .field("loop", &AudioSource::loop)
            .method("Play", &AudioSource::play)
            .method("Stop", &AudioSource::stop);
    }

    void play();
    void stop() { playing_ = false; }
    bool isPlaying() const { return playing_; }
    std::string soundName() const;

    void onEnable() override;

private:
    // Not in describe(): it changes only through play(), which leaves it alone on an inactive or
    // disabled source, and stop().
    bool playing_ = false;
};

}  // namespace bl
