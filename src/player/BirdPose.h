#pragma once
// What the bird's model is doing, which chooses its clip. The numbers are the ones the
// controller's `animstate` field carries (content and probes read and write them); 7 and 11
// are not used.

#include <cstdint>

namespace bl {

enum class BirdPose : int32_t {
    Idle = 0,      // standing still
    Run = 1,       // the walk at double speed, stick full forward
    Walk = 2,      // the walk, stick partly forward
    Eat = 3,       // a bite
    Peck = 4,      // an attack in front
    Step = 5,      // the walk without blending: backwards, or turning on the spot
    FlapHard = 6,  // fast wing beats: a steep climb, or an attack behind
    Flap = 8,      // wing beats in level flight
    Soar = 9,      // taking off
    Dive = 10,     // coming down with the stick back
    Down = 12,     // health gone: the bird falls over
    Land = 13,     // landing by choice
};

}  // namespace bl
