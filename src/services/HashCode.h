#pragma once
// The default hash code of a registered object: from its address, so it holds for its life.

#include <cstdint>

namespace bl::services {

inline int addressHashCode(const void* p) {
    // Through 64 bits, so that 32-bit addresses (WebAssembly's) hash the same way.
    auto v = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(p));
    return static_cast<int>(static_cast<uint32_t>(v >> 4) ^ static_cast<uint32_t>(v >> 36));
}

}  // namespace bl::services
