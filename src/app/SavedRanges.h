#pragma once
// What play can put under each saved key. A save edited by hand or by another tool may hold
// anything; before the first scene loads, every value outside its range is brought back into it
// (the nearest end, or for a few keys a fixed value) with a warning naming the key, so no
// component ever sees a skill level of a million or a balance below zero.

#include <cstdint>
#include <vector>

namespace bl {

class Log;
class SavedValues;

class SavedRanges {
public:
    struct Range {
        const char* key;
        double min, max;
        // Used in place of a value outside the range; by default its nearest end.
        double outside = kNearest;
        bool isFloat = false;
    };
    static constexpr double kNearest = -1e300;

    // The ranges of the progress, upgrade, skill and driving keys.
    static const std::vector<Range>& table();
    // Brings every value of `saved` into its range; returns how many were changed. A value of
    // another type, which reads as the key's default, is left as it is with a warning.
    static int apply(SavedValues& saved, Log& log);
};

}  // namespace bl
