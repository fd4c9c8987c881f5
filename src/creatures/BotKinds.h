#pragma once
// The kinds and states of the bots; content gives each as its number.

#include <cstdint>

namespace bl {

// What animal of the world a bot is; the object's name overrides the content's number.
enum class BotKind : int32_t {
    NONE = 0, RAT = 1, RABBIT = 2, ALCATRAZ = 3, STAG = 4, MAGPIE = 5, RAVEN = 6, FOX = 7, BOAR = 8,
    HUMAN = 9, DOG = 10
};
// What a bot of the boss fight is; only the bee is known by its name.
enum class BossBotKind : int32_t {
    NONE = 0, RAT = 1, RABBIT = 2, ALCATRAZ = 3, STAG = 4, MAGPIE = 5, RAVEN = 6, SPIDER = 7, BEE = 8,
    BEATLE = 9, ANT = 10
};
// What a bot does. 3 to 6 are not states; nothing ever enters AIDLE.
enum class BotState : int32_t { AIDLE = 0, ARUN = 1, AWALK = 2, AATTACK = 7 };

}  // namespace bl
