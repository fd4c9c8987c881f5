/*
 * Turns a sound name into mono samples by arithmetic alone. Words in the name choose a recipe of
 * notes, and names with no known word get a sound drawn from the bits of their hash. Every note is
 * added into one growing buffer, so notes may overlap, and the sum is clamped at the end. The hash
 * also seeds the noise, so a given name and rate repeat the same result.
 */
#include "platform/render/SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string>

namespace bl {

namespace {

constexpr float kTwoPi = 6.28318530718f;

// genericSound() casts a number from 0 to 4 to this type, so adding or reordering values changes
// which names get which wave.
enum class Wave : uint8_t { Sine, Square, Triangle, Saw, Noise };

// A deterministic noise source, so every run makes the very same samples.
struct Noise {
    uint32_t state;
    // Steps a linear congruential generator, whose low bits repeat quickly, so the lowest 8 are
    // dropped. The remaining 24 bits map to -1 up to just below 1.
    float next() {
        state = state * 1664525u + 1013904223u;
        return float(state >> 8) / float(1u << 23) - 1.0f;
    }
};

// Phase counts in cycles, and only its fraction matters: 2.25 reads the same point as 0.25. The
// triangle starts at 1, reaches -1 at half a cycle and climbs back.
float wave(Wave w, float phase, Noise& noise) {
    float p = phase - std::floor(phase);
    switch (w) {
        case Wave::Sine: return std::sin(kTwoPi * p);
        case Wave::Square: return p < 0.5f ? 0.7f : -0.7f;
        case Wave::Triangle: return 4.0f * std::fabs(p - 0.5f) - 1.0f;
        case Wave::Saw: return 0.8f * (2.0f * p - 1.0f);
        case Wave::Noise: return noise.next();
    }
    return 0;
}

// Attack then exponential-ish decay over `length` seconds; 0 outside.
float envelope(float t, float length, float attack) {
    // Past the attack, k runs from 0 to 1 and the level falls as a square: halfway through the
    // decay it is 0.25. It reaches 0 at the end, so the note stops without a click.
    if (t < 0 || t >= length) return 0;
    if (t < attack) return t / attack;
    float k = (t - attack) / std::max(length - attack, 1e-4f);
    return (1 - k) * (1 - k);
}

// One note: a wave gliding from `fromHz` to `toHz`, added into `out` at `start` seconds.
struct Note {
    Wave wave;
    float start, length, fromHz, toHz, gain;
    float attack = 0.005f;
};

// Mixes one note into the buffer, growing it when the note ends later than what is there. At 44100
// samples a second, a length of 0.25 s is 11025 samples.
void render(std::vector<float>& out, int rate, const Note& n, Noise& noise) {
    size_t first = static_cast<size_t>(n.start * float(rate));
    size_t count = static_cast<size_t>(n.length * float(rate));
    if (out.size() < first + count) out.resize(first + count, 0.0f);
    float phase = 0;
    // Noise is sampled at the note's pitch and held, which colours it from hiss to rumble.
    float held = 0, heldPhase = 1;
    for (size_t i = 0; i < count; ++i) {
        float t = float(i) / float(rate);
        float hz = n.fromHz + (n.toHz - n.fromHz) * (t / n.length);
        // Adding up small steps keeps the wave continuous while the pitch glides; multiplying the
        // current pitch by the time would give the wrong frequency.
        phase += hz / float(rate);
        float v;
        if (n.wave == Wave::Noise) {
            heldPhase += hz / float(rate);
            // heldPhase starts at 1, so the first sample draws a value at once. At 3000 Hz and a
            // rate of 44100, each value is then held for about 15 samples.
            if (heldPhase >= 1) {
                heldPhase -= 1;
                held = noise.next();
            }
            v = held;
        } else {
            v = wave(n.wave, phase, noise);
        }
        out[first + i] += v * envelope(t, n.length, n.attack) * n.gain;
    }
}

// The notes share one noise source, so reordering noise notes changes their samples.
void renderAll(std::vector<float>& out, int rate, std::initializer_list<Note> notes, Noise& noise) {
    for (const Note& n : notes) render(out, rate, n, noise);
}

// Finds the capitalised word anywhere, but its lower-case form only at the start: for "Eat", both
// "FishEat" and "eatFish" match while "Defeat" does not. The word must not be empty, since its
// first letter is read.
bool mentions(std::string_view name, std::string_view word) {
    if (name.find(word) != std::string_view::npos) return true;
    std::string lower(word);
    lower[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(lower[0])));
    return name.substr(0, lower.size()) == lower;
}

// Different bits of the hash pick wave, pitch, length, slide and attack. For h = 96 that is a
// square wave (96 % 5 = 1), 12 semitones above 220 Hz, so 440 Hz, lasting 0.08 s and sliding by
// -0.5 down to 220 Hz.
std::vector<float> genericSound(uint32_t h, int rate, Noise& noise) {
    Wave w = static_cast<Wave>(h % 5);
    float base = 220.0f * std::pow(2.0f, float((h >> 3) % 25) / 12.0f);  // two octaves of notes
    float length = 0.08f + 0.04f * float((h >> 8) % 7);
    float slide = (float((h >> 11) % 9) - 4.0f) / 8.0f;  // -0.5..0.5 of the pitch
    float attack = 0.002f + 0.01f * float((h >> 15) % 4);
    std::vector<float> out;
    Note n{w, 0, length, base, base * (1 + slide), w == Wave::Noise ? 0.35f : 0.45f, attack};
    render(out, rate, n, noise);
    // The blip starts at 0.6 of the length and lasts 0.7 of it, so the whole sound grows to 1.3
    // times the length.
    if ((h >> 18) % 3 == 0)  // some names get a second, higher blip
        render(out, rate, {w, length * 0.6f, length * 0.7f, base * 1.5f, base * 1.5f * (1 + slide), 0.3f, attack}, noise);
    return out;
}

}  // namespace

// Written out here so that a name gives the same number on every platform, which std::hash does
// not promise. The cast to uint8_t keeps signed chars above 127 from spreading their sign bit into
// the hash.
uint32_t SoundSynth::hash(std::string_view name) {
    uint32_t h = 2166136261u;  // FNV-1a
    for (char c : name) {
        h ^= static_cast<uint8_t>(c);
        h *= 16777619u;
    }
    return h;
}

// The first match wins, so the order of the tests matters: "WinHit" is a Win, not a Hit.
SoundSynth::Kind SoundSynth::kindOf(std::string_view name) {
    // "Wing" contains "Win", so wings are asked about first.
    if (mentions(name, "Fly") || mentions(name, "Wing")) return Kind::Wing;
    if (mentions(name, "Eat")) return Kind::Eat;
    if (mentions(name, "Win")) return Kind::Win;
    if (mentions(name, "Lose")) return Kind::Lose;
    if (mentions(name, "Hit") || mentions(name, "Attack")) return Kind::Hit;
    if (mentions(name, "Lvl")) return Kind::LevelUp;
    if (mentions(name, "Respawn")) return Kind::Respawn;
    return Kind::Generic;
}

// The spread runs from 0.94 to 1.06 in steps of 0.02. Eat, Hit and Wing use it; the melodic
// recipes keep their fixed pitches so the notes stay in tune.
std::vector<float> SoundSynth::synthesize(std::string_view name, int rate) {
    uint32_t h = hash(name);
    Noise noise{h | 1u};
    // A little pitch spread by name, so "Attack1" and "Attack2" are not the very same sound.
    float spread = 1.0f + (float(h % 7) - 3.0f) * 0.02f;
    std::vector<float> out;
    switch (kindOf(name)) {
        case Kind::Eat:  // two quick bites
            renderAll(out, rate, {{Wave::Square, 0.00f, 0.07f, 520 * spread, 260 * spread, 0.35f},
                                  {Wave::Noise, 0.00f, 0.05f, 3000, 1500, 0.2f},
                                  {Wave::Square, 0.10f, 0.07f, 480 * spread, 240 * spread, 0.35f},
                                  {Wave::Noise, 0.10f, 0.05f, 3000, 1500, 0.2f}}, noise);
            break;
        case Kind::Win:  // rising major arpeggio
            renderAll(out, rate, {{Wave::Triangle, 0.00f, 0.16f, 523, 523, 0.5f},
                                  {Wave::Triangle, 0.12f, 0.16f, 659, 659, 0.5f},
                                  {Wave::Triangle, 0.24f, 0.16f, 784, 784, 0.5f},
                                  {Wave::Triangle, 0.36f, 0.40f, 1047, 1047, 0.55f},
                                  {Wave::Sine, 0.36f, 0.40f, 2094, 2094, 0.15f}}, noise);
            break;
        case Kind::Lose:  // falling, sagging notes
            renderAll(out, rate, {{Wave::Square, 0.00f, 0.22f, 392, 380, 0.3f},
                                  {Wave::Square, 0.22f, 0.22f, 330, 318, 0.3f},
                                  {Wave::Square, 0.44f, 0.50f, 262, 200, 0.32f}}, noise);
            break;
        case Kind::Hit:  // a thump under a crack
            renderAll(out, rate, {{Wave::Sine, 0.00f, 0.16f, 160 * spread, 55 * spread, 0.7f, 0.002f},
                                  {Wave::Noise, 0.00f, 0.08f, 6000, 2000, 0.45f, 0.001f}}, noise);
            break;
        case Kind::LevelUp:  // a quick sweep up and a sparkle
            renderAll(out, rate, {{Wave::Saw, 0.00f, 0.25f, 300, 1200, 0.3f},
                                  {Wave::Sine, 0.20f, 0.12f, 1568, 1568, 0.35f},
                                  {Wave::Sine, 0.30f, 0.25f, 2093, 2093, 0.35f}}, noise);
            break;
        case Kind::Respawn:  // a rising shimmer
            renderAll(out, rate, {{Wave::Sine, 0.00f, 0.60f, 300, 900, 0.45f, 0.15f},
                                  {Wave::Sine, 0.00f, 0.60f, 450, 1350, 0.2f, 0.15f},
                                  {Wave::Noise, 0.00f, 0.50f, 8000, 8000, 0.06f, 0.2f}}, noise);
            break;
        // Flaps start 0.11 s apart and last 0.09 s, which leaves a short silence between them.
        case Kind::Wing:  // three soft flaps of air
            for (int i = 0; i < 3; ++i)
                render(out, rate, {Wave::Noise, 0.11f * float(i), 0.09f, 900 * spread, 400 * spread, 0.45f, 0.02f}, noise);
            break;
        case Kind::Generic: out = genericSound(h, rate, noise); break;
    }
    // Overlapping notes can add up past full scale: the gains in Hit sum to 0.7 + 0.45 = 1.15.
    for (float& s : out) s = std::clamp(s, -1.0f, 1.0f);
    return out;
}

}  // namespace bl
