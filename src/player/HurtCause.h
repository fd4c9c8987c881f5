#pragma once
// What took health off the bird: it picks the flash and sound of the hurt and, when the bird is
// lost, the lose screen's title.

#include <cstdint>

namespace bl {

enum class HurtCause : int32_t { None, Bite, Strike, Starving, Crash, Car };

}  // namespace bl
