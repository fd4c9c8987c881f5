/*
 * Follows sound from a name to the output: SoundSynth turns a name into samples, SoundMixer adds
 * the running voices into a buffer, and SoundDevice plays them through SDL. The synth and mixer
 * tests need no audio driver and check sample values directly. The device tests choose SDL's dummy
 * or disk driver through environment variables, so AudioDriverEnv has to be created before the
 * SoundDevice.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/render/SoundDevice.h"
#include "platform/render/SoundMixer.h"
#include "platform/render/SoundSynth.h"

namespace bl {
namespace {

// Sets SDL's audio driver variables for one test and puts the old values back.
class AudioDriverEnv {
public:
    // Old values are recorded before any is overwritten. Declared ahead of the SoundDevice, this
    // object is also destroyed after it, so the variables stay put for the device's whole life.
    AudioDriverEnv(const char* driver, const char* diskFile = nullptr) {
        remember("SDL_AUDIODRIVER");
        remember("SDL_DISKAUDIOFILE");
        remember("SDL_DISKAUDIODELAY");
        setenv("SDL_AUDIODRIVER", driver, 1);
        if (diskFile) {
            setenv("SDL_DISKAUDIOFILE", diskFile, 1);
            setenv("SDL_DISKAUDIODELAY", "1", 1);  // write buffers as fast as they are mixed
        }
    }
    ~AudioDriverEnv() {
        // A variable that was not set is removed again rather than left as an empty string.
        for (auto& [name, value] : saved_)
            value ? setenv(name, value->c_str(), 1) : unsetenv(name);
    }

private:
    // The value is copied because a later setenv may invalidate the pointer from getenv. The name
    // is kept as a bare pointer, so it must outlive this object, as a literal does.
    void remember(const char* name) {
        const char* v = std::getenv(name);
        saved_.emplace_back(name, v ? std::optional<std::string>(v) : std::nullopt);
    }
    std::vector<std::pair<const char*, std::optional<std::string>>> saved_;
};

// Largest absolute sample, or 0 for an empty list, so an output file without samples fails the
// loudness check.
float peak(const std::vector<float>& s) {
    float p = 0;
    for (float v : s) p = std::max(p, std::fabs(v));
    return p;
}

TEST(SoundDevice, OpensOnTheDummyDriverAndPlaysManySoundsAtOnce) {
    AudioDriverEnv env("dummy");
    SoundDevice sound;
    ASSERT_TRUE(sound.isOpen());
    EXPECT_EQ(sound.driver(), "dummy");
    for (const char* name : {"Eat", "Win", "Lose", "Attack", "LvlUp", "Respawn", "Fly", "Coin"})
        sound.play(name, 0.8f);
    EXPECT_GT(sound.activeVoices(), 0);
    sound.setMasterVolume(0.5f);
    EXPECT_FLOAT_EQ(sound.masterVolume(), 0.5f);
}

TEST(SoundDevice, FallsBackToSilenceWhenTheDriverCannotOpen) {
    AudioDriverEnv env("no-such-driver");
    SoundDevice sound;
    // An unknown driver still leaves an open device, on the dummy driver, so callers can go on
    // playing sounds.
    EXPECT_TRUE(sound.isOpen());
    EXPECT_EQ(sound.driver(), "dummy");
    sound.play("Hit");
}

TEST(SoundDevice, WhatItPlaysReachesTheOutput) {
    auto path = std::filesystem::temp_directory_path() / ("bl-sound-" + std::to_string(::getpid()) + ".raw");
    AudioDriverEnv env("disk", path.c_str());
    {
        // The inner block destroys the device before its output file is read.
        SoundDevice sound;
        ASSERT_TRUE(sound.isOpen());
        ASSERT_EQ(sound.driver(), "disk");
        sound.play("Win", 1.0f);
        // Wait until the whole effect went out, with a generous limit for a loaded machine.
        auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        // This thread only waits; the voices run out as the audio side mixes them.
        while (sound.activeVoices() > 0 && std::chrono::steady_clock::now() < limit)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        EXPECT_EQ(sound.activeVoices(), 0);
    }
    std::ifstream in(path, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
    std::filesystem::remove(path);
    // The division drops an incomplete last sample: 10 bytes give 2 floats.
    std::vector<float> samples(bytes.size() / sizeof(float));
    std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(float));
    EXPECT_GT(peak(samples), 0.2f);
}

struct KindCase {
    const char* name;
    SoundSynth::Kind kind;
};

TEST(SoundSynth, NamesOfTheGamesMomentsPickTheirOwnSounds) {
    using K = SoundSynth::Kind;
    // "theater" contains "eat" and must still be Generic, so a plain substring search would not
    // do, while "EatFood" and lower-case "eat" must match.
    const KindCase cases[] = {
        {"Eat", K::Eat}, {"EatFood", K::Eat}, {"eat", K::Eat}, {"Win", K::Win},
        {"LevelWin", K::Win}, {"Lose", K::Lose}, {"Hit", K::Hit}, {"Attack2", K::Hit},
        {"LvlUp", K::LevelUp}, {"Respawn", K::Respawn}, {"Fly", K::Wing}, {"Wing", K::Wing},
        {"WingFlap", K::Wing}, {"Coin", K::Generic}, {"theater", K::Generic},
    };
    for (const KindCase& c : cases) EXPECT_EQ(SoundSynth::kindOf(c.name), c.kind) << c.name;
}

TEST(SoundSynth, ANameAlwaysGivesTheSameShortSoundAndOtherNamesOthers) {
    const char* names[] = {"Eat", "Win", "Lose", "Hit", "LvlUp", "Respawn", "Fly", "Coin", "Click", "Splash"};
    std::vector<std::vector<float>> sounds;
    for (const char* n : names) {
        std::vector<float> s = SoundSynth::synthesize(n, 44100);
        EXPECT_EQ(s, SoundSynth::synthesize(n, 44100)) << n;
        // At 44100 samples a second the length must lie between 882 samples (20 ms) and 66150 (1.5
        // s).
        EXPECT_GT(s.size(), 44100u / 50) << n;
        EXPECT_LT(s.size(), 44100u * 3 / 2) << n;
        EXPECT_GT(peak(s), 0.1f) << n;
        EXPECT_LE(peak(s), 1.0f) << n;
        // Compares with the sounds collected so far, so each pair of names is checked once.
        for (const auto& other : sounds) EXPECT_NE(s, other) << n;
        sounds.push_back(std::move(s));
    }
}

TEST(SoundMixer, OverlappingVoicesAddUpUnderTheMasterVolume) {
    auto tone = std::make_shared<const std::vector<float>>(100, 0.25f);
    SoundMixer mixer;
    mixer.play(tone, 1.0f);
    mixer.play(tone, 0.5f);
    std::vector<float> out(20);
    // 10 frames of 2 channels fill the 20 floats. Both voices add up to 0.25 * 1 + 0.25 * 0.5 =
    // 0.375.
    mixer.mix(out.data(), 10, 2);
    EXPECT_FLOAT_EQ(out[0], 0.375f);
    EXPECT_FLOAT_EQ(out[1], 0.375f) << "both channels";
    mixer.setMasterVolume(0.0f);
    mixer.mix(out.data(), 10, 2);
    // The buffer still held 0.375 from the first mix, so zero also shows that mix() overwrites
    // instead of adding to it.
    EXPECT_FLOAT_EQ(out[5], 0.0f);
}

TEST(SoundMixer, AVoiceEndsWithItsSamplesAndTheOldestGivesWayPastTheLimit) {
    auto shortTone = std::make_shared<const std::vector<float>>(15, 0.1f);
    SoundMixer mixer(2);
    mixer.play(shortTone, 1);
    std::vector<float> out(10);
    mixer.mix(out.data(), 10, 1);
    EXPECT_EQ(mixer.activeVoices(), 1);
    // The first mix used 10 of the 15 samples, so this one gets 5 and then silence: out[4] is the
    // last sample and out[5] is 0.
    mixer.mix(out.data(), 10, 1);
    EXPECT_EQ(mixer.activeVoices(), 0);
    EXPECT_FLOAT_EQ(out[4], 0.1f);
    EXPECT_FLOAT_EQ(out[5], 0.0f);

    auto a = std::make_shared<const std::vector<float>>(50, 0.1f);
    auto b = std::make_shared<const std::vector<float>>(50, 0.2f);
    auto c = std::make_shared<const std::vector<float>>(50, 0.4f);
    mixer.play(a, 1);
    mixer.play(b, 1);
    mixer.play(c, 1);
    mixer.mix(out.data(), 10, 1);
    EXPECT_EQ(mixer.activeVoices(), 2);
    // 0.2 + 0.4 from b and c; had a survived in place of b, the sum would be 0.5.
    EXPECT_NEAR(out[0], 0.6f, 1e-6f) << "the first voice was dropped";
}

TEST(SoundMixer, LoudOverlapsStayWithinFullScale) {
    auto loud = std::make_shared<const std::vector<float>>(10, 0.9f);
    SoundMixer mixer;
    // Eight voices of 0.9 sum to 7.2. The result must stay within 1 yet exceed 0.95, so averaging
    // them down to 0.9 would fail too.
    for (int i = 0; i < 8; ++i) mixer.play(loud, 1);
    std::vector<float> out(10);
    mixer.mix(out.data(), 10, 1);
    EXPECT_LE(out[0], 1.0f);
    EXPECT_GT(out[0], 0.95f);
}

}  // namespace
}  // namespace bl
