#pragma once
// What the game's audio sources played, the global listener volume, and the device (if any)
// that turns plays into sound. Without a device, plays are only recorded.

#include <functional>
#include <string>
#include <vector>

#include "platform/core/EngineSystem.h"

namespace bl {

class AudioSystem : public EngineSystem {
public:
    explicit AudioSystem(Engine& engine) : engine_(engine) {}

    struct Played {
        long long frame;
        std::string sound;
        float volume;
    };

    float listenerVolume() const { return listenerVolume_; }
    void setListenerVolume(float v);
    void play(const std::string& sound, float volume);
    const std::vector<Played>& played() const { return played_; }
    int timesPlayed(const std::string& sound) const;
    // The sound device's entry point: gets each play at its source's volume; the listener
    // volume reaches the device through the volume sink.
    void setDevice(std::function<void(const std::string&, float)> device) { device_ = std::move(device); }
    void setListenerVolumeSink(std::function<void(float)> sink) { volumeSink_ = std::move(sink); }

private:
    static constexpr size_t kKeep = 4096;
    Engine& engine_;
    float listenerVolume_ = 1;
    std::vector<Played> played_;
    std::function<void(const std::string&, float)> device_;
    std::function<void(float)> volumeSink_;
};

}  // namespace bl
