/*
 * Adds up frame totals and a histogram of busy times. The averages divide the totals by the frame
 * count on demand, busyP95Ms walks the histogram, and report gathers the results as JSON; before
 * the first frame they are all 0.
 */
#include "platform/render/FrameMeter.h"

#include <algorithm>
#include <cmath>

namespace bl {

namespace {

double rounded(double v) { return std::round(v * 100) / 100; }

constexpr double kStepsPerMs = 10;
constexpr size_t kSteps = 10000;  // up to a second

}  // namespace

void FrameMeter::add(double frameSeconds, double busySeconds, const FrameStats& stats) {
    ++frames_;
    frameSeconds_ += frameSeconds;
    busySeconds_ += busySeconds;
    if (busySteps_.empty()) busySteps_.assign(kSteps, 0);
    // Negative times become 0 because a negative double has no valid conversion to size_t. A busy
    // time of 0.01234 s lands in step 123.
    double steps = std::round(std::max(busySeconds, 0.0) * 1000 * kStepsPerMs);
    ++busySteps_[std::min(static_cast<size_t>(steps), kSteps - 1)];
    drawCalls_ += stats.drawCalls;
    triangles_ += stats.triangles;
}

double FrameMeter::averageFrameMs() const { return frames_ ? frameSeconds_ * 1000 / double(frames_) : 0; }
double FrameMeter::averageBusyMs() const { return frames_ ? busySeconds_ * 1000 / double(frames_) : 0; }
double FrameMeter::averageDrawCalls() const { return frames_ ? drawCalls_ / double(frames_) : 0; }

double FrameMeter::busyP95Ms() const {
    // The first step at which at least 95 % of the frames are counted.
    long long need = (frames_ * 95 + 99) / 100, seen = 0;
    // need is rounded up, so 30 frames ask for 29, not 28.5. The answer is the step's index over
    // ten, so it cannot exceed 999.9 ms.
    for (size_t i = 0; i < busySteps_.size(); ++i) {
        seen += busySteps_[i];
        if (seen >= need && seen > 0) return double(i) / kStepsPerMs;
    }
    return 0;
}

nlohmann::json FrameMeter::report() const {
    return {{"frames", frames_},
            {"frameMs", rounded(averageFrameMs())},
            {"busyMs", rounded(averageBusyMs())},
            {"busyP95Ms", busyP95Ms()},
            {"drawCalls", rounded(averageDrawCalls())},
            {"triangles", std::round(frames_ ? triangles_ / double(frames_) : 0)}};
}

}  // namespace bl
