#pragma once
// Averages of the windowed frames for the report: how long a frame lasted, how much of it the
// game and the drawing were busy (the rest is the wait that holds the frame rate), and what the
// renderer sent to the GPU; and how busy the slowest frames were, since a rate that "holds" must
// hold in them too, not only on average.

#include <cstdint>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/view/RenderTypes.h"

namespace bl {

class FrameMeter {
public:
    void add(double frameSeconds, double busySeconds, const FrameStats& stats);
    long long frames() const { return frames_; }
    double averageFrameMs() const;
    double averageBusyMs() const;
    double averageDrawCalls() const;
    // The busy time (to 0.1 ms) that all but one frame in twenty stay within.
    double busyP95Ms() const;
    // {"frames", "frameMs", "busyMs", "busyP95Ms", "drawCalls", "triangles"}; the averages
    // rounded to 0.01.
    nlohmann::json report() const;

private:
    long long frames_ = 0;
    // Frames by busy time in 0.1 ms steps, the last step holding every longer one: bounded
    // however long the session.
    std::vector<uint32_t> busySteps_;
    double frameSeconds_ = 0, busySeconds_ = 0;
    double drawCalls_ = 0, triangles_ = 0;
};

}  // namespace bl
