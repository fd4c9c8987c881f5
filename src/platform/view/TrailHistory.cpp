/*
 * Keeps a queue of timed positions: new ones join at the back, old or surplus ones leave at the
 * front.
 */
#include "platform/view/TrailHistory.h"

namespace bl {

void TrailHistory::update(Vec3 position, double now, bool emitting, float lifetime, float spacing) {
    if (emitting) {
        size_t n = samples_.size();
        // With spacing 0.1 and samples at 0 and 0.06, a position at 0.09 replaces the 0.06; one at
        // 0.12 is added.
        if (n >= 2 && distance(samples_[n - 2].position, position) < spacing)
            samples_.back() = {position, now};
        else
            samples_.push_back({position, now});
    }
    while (!samples_.empty() && (now - samples_.front().time > lifetime || samples_.size() > kMaxPoints))
        samples_.pop_front();
}

std::vector<Vec3> TrailHistory::points() const {
    std::vector<Vec3> out;
    out.reserve(samples_.size());
    for (const Sample& s : samples_) out.push_back(s.position);
    return out;
}

}  // namespace bl
