#pragma once
// The default hash code of a registered object: from its address, so it holds for its life.

#include <cstdint>

namespace bl::services {

inline int addressHashCode(const void* p) {
    auto v = reinterpret_cast<uintptr_t>(p);
    return static_cast<int>(static_cast<uint32_t>(v >> 4) ^ static_cast<uint32_t>(v >> 36));
}

}  // namespace bl::services
