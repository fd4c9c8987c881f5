#pragma once
// The sound output. Effects are made from their names (SoundSynth) and mixed in SDL's audio
// thread. With no usable sound card it falls back to SDL's silent "dummy" driver, and if even
// that fails it stays quiet: the game never fails for want of sound.

#include <SDL.h>

#include <map>
#include <memory>
#include <string>

#include "platform/render/SoundMixer.h"

namespace bl {

class SoundDevice {
public:
    SoundDevice();
    ~SoundDevice();
    SoundDevice(const SoundDevice&) = delete;
    SoundDevice& operator=(const SoundDevice&) = delete;

    // Starts the effect called `name` at `volume` (0..1, times the master volume).
    void play(const std::string& name, float volume = 1.0f);
    void stopAll();
    // The listener's volume, 0..1.
    void setMasterVolume(float volume);
    float masterVolume() const;
    int activeVoices() const;

    bool isOpen() const { return device_ != 0; }
    // The SDL driver in use ("alsa", "pulseaudio", "dummy", "disk", ...), or "" when silent.
    std::string driver() const;
    int sampleRate() const { return rate_; }

private:
    static void callback(void* self, Uint8* stream, int bytes);
    bool openDevice();
    SoundMixer::Samples samplesFor(const std::string& name);

    enum class Init { None, Subsystem, DummyOnly };
    Init init_ = Init::None;
    SDL_AudioDeviceID device_ = 0;
    int rate_ = 44100;
    int channels_ = 2;
    SoundMixer mixer_;
    std::map<std::string, SoundMixer::Samples> cache_;
};

}  // namespace bl
