#pragma once
// Makes a short sound effect from its name alone, so the game has distinct sounds without any
// audio files. The same name always gives the same samples. Names that contain "Eat", "Win",
// "Lose", "Hit" or "Attack", "Lvl", "Respawn", "Fly" or "Wing" (or start with them in lower
// case) get a sound made for that moment; any other name gets one picked by its hash.

#include <cstdint>
#include <string_view>
#include <vector>

namespace bl {

class SoundSynth {
public:
    enum class Kind : uint8_t { Generic, Eat, Win, Lose, Hit, LevelUp, Respawn, Wing };

    static Kind kindOf(std::string_view name);
    // Mono samples in -1..1 at `sampleRate`.
    static std::vector<float> synthesize(std::string_view name, int sampleRate);
    static uint32_t hash(std::string_view name);
};

}  // namespace bl
