/*
 * Opens an SDL output and feeds it from a mixer that two threads share: callers start voices and
 * set the volume, while SDL's callback pulls frames. Callers reach the mixer only under the device
 * lock. Samples are made once per name and cached outside that lock, as the callback never touches
 * the cache.
 */
#include "platform/render/SoundDevice.h"

#include "platform/render/SoundSynth.h"

namespace bl {

namespace {

// Holds SDL's audio lock for one scope, so the audio thread never sees a half-changed mixer.
class AudioLock {
public:
    // Device 0 means nothing was opened; no callback runs then, so the lock is skipped and the
    // mixer can still be used.
    explicit AudioLock(SDL_AudioDeviceID d) : device_(d) {
        if (device_) SDL_LockAudioDevice(device_);
    }
    ~AudioLock() {
        if (device_) SDL_UnlockAudioDevice(device_);
    }
    AudioLock(const AudioLock&) = delete;
    AudioLock& operator=(const AudioLock&) = delete;

private:
    SDL_AudioDeviceID device_;
};

}  // namespace

SoundDevice::SoundDevice() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
        init_ = Init::Subsystem;
        if (openDevice()) return;
        // A machine with no sound card opens ALSA with no devices: go silent instead.
        SDL_AudioQuit();
        // init_ stays Subsystem here because SDL still counts the subsystem as started, and the
        // destructor has to undo that. If this open fails too, device_ stays 0 and play() does
        // nothing.
        if (SDL_AudioInit("dummy") == 0) openDevice();
        return;
    }
    if (SDL_AudioInit("dummy") == 0) {
        init_ = Init::DummyOnly;
        openDevice();
    }
}

SoundDevice::~SoundDevice() {
    // Closing comes first: it ends the callback, which uses mixer_ through a raw pointer to this
    // object.
    if (device_) SDL_CloseAudioDevice(device_);
    if (init_ == Init::Subsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    if (init_ == Init::DummyOnly) SDL_AudioQuit();
}

bool SoundDevice::openDevice() {
    SDL_AudioSpec want{};
    want.freq = 44100;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = &SoundDevice::callback;
    want.userdata = this;
    SDL_AudioSpec have{};
    // The final 0 allows no changes to the format, so SDL converts for the hardware and the
    // callback can count on floats.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device_ == 0) return false;
    rate_ = have.freq;
    channels_ = have.channels;
    // Devices open paused, so rate_ and channels_ are set before the first callback reads them.
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

// SDL already holds the device lock here, so none is taken. A stereo buffer of 8192 bytes is 2048
// floats, or 1024 frames.
void SoundDevice::callback(void* self, Uint8* stream, int bytes) {
    auto* device = static_cast<SoundDevice*>(self);
    int frames = bytes / static_cast<int>(sizeof(float)) / device->channels_;
    device->mixer_.mix(reinterpret_cast<float*>(stream), frames, device->channels_);
}

SoundMixer::Samples SoundDevice::samplesFor(const std::string& name) {
    auto it = cache_.find(name);
    if (it != cache_.end()) return it->second;
    // Kept for the device's life, so the audio thread never frees a buffer.
    auto samples = std::make_shared<const std::vector<float>>(SoundSynth::synthesize(name, rate_));
    cache_.emplace(name, samples);
    return samples;
}

void SoundDevice::play(const std::string& name, float volume) {
    if (!device_ || name.empty()) return;
    // Synthesis can be slow, so it runs before the lock is taken; otherwise the callback would
    // wait for it.
    SoundMixer::Samples samples = samplesFor(name);
    AudioLock lock(device_);
    mixer_.play(std::move(samples), volume);
}

void SoundDevice::stopAll() {
    AudioLock lock(device_);
    mixer_.stopAll();
}

void SoundDevice::setMasterVolume(float volume) {
    AudioLock lock(device_);
    mixer_.setMasterVolume(volume);
}

float SoundDevice::masterVolume() const {
    AudioLock lock(device_);
    return mixer_.masterVolume();
}

int SoundDevice::activeVoices() const {
    AudioLock lock(device_);
    return mixer_.activeVoices();
}

std::string SoundDevice::driver() const {
    if (!device_) return "";
    const char* name = SDL_GetCurrentAudioDriver();
    return name ? name : "";
}

}  // namespace bl
