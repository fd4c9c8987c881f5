#pragma once
// Sums of saved counters stop at the ends of the int range instead of wrapping round: a balance,
// a level or a count that a long game or an edited save pushes to the top stays at the top.

#include <algorithm>
#include <cstdint>

namespace bl {

constexpr int32_t saturatingAdd(int32_t value, int64_t amount) {
    return static_cast<int32_t>(std::clamp<int64_t>(int64_t{value} + amount, INT32_MIN, INT32_MAX));
}

}  // namespace bl
