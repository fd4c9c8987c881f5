#pragma once
// The recent path of an object that leaves a trail: its positions over the last few tenths of a
// second, oldest first. Points age out after the trail's lifetime, also once it stops emitting,
// so a trail fades away behind a bird that stopped instead of vanishing at once.

#include <deque>
#include <vector>

#include "platform/math/Vec.h"

namespace bl {

class TrailHistory {
public:
    static constexpr size_t kMaxPoints = 48;

    // Adds the position at `now` (seconds) while emitting; a point closer than `spacing` to the
    // one before the newest moves the newest instead, so a slow mover adds no clutter.
    void update(Vec3 position, double now, bool emitting, float lifetime, float spacing = 0.1f);
    void clear() { samples_.clear(); }
    bool empty() const { return samples_.empty(); }
    std::vector<Vec3> points() const;

private:
    struct Sample {
        Vec3 position;
        double time;
    };
    std::deque<Sample> samples_;
};

}  // namespace bl
