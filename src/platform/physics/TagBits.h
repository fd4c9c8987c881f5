#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace bl {

// Tags as bits, so the broadphase tells who hears whom by a mask test. The first 63 tags seen
// get a bit each; later ones share the last bit, which only lets more pairs through.
class TagBits {
public:
    uint64_t bit(const std::string& tag);
    uint64_t mask(bool any, const std::vector<std::string>& tags);

private:
    static constexpr int kOwnBits = 63;
    std::unordered_map<std::string, int> index_;
};

}  // namespace bl
