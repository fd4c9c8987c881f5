/*
 * Gives tags mask bits in order of first use and joins tag lists into one mask.
 */
#include "platform/physics/TagBits.h"

namespace bl {

uint64_t TagBits::bit(const std::string& tag) {
    auto it = index_.find(tag);
    if (it != index_.end()) return uint64_t{1} << it->second;
    // A 64th tag gets bit 63 and is not stored, so index_ stops at 63 entries.
    if (index_.size() >= kOwnBits) return uint64_t{1} << kOwnBits;
    int next = static_cast<int>(index_.size());
    index_.emplace(tag, next);
    return uint64_t{1} << next;
}

uint64_t TagBits::mask(bool any, const std::vector<std::string>& tags) {
    if (any) return ~uint64_t{0};
    uint64_t m = 0;
    for (const std::string& t : tags) m |= bit(t);
    return m;
}

}  // namespace bl
