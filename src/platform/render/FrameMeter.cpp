/*
 * Sums frame times and renderer counts as frames are added, and divides by the frame count only
 * when an average is asked for.
 */
#include "platform/render/FrameMeter.h"

#include <cmath>

namespace bl {

namespace {

// Two decimals: 16.6667 becomes 16.67.
double rounded(double v) { return std::round(v * 100) / 100; }

}  // namespace

void FrameMeter::add(double frameSeconds, double busySeconds, const FrameStats& stats) {
    ++frames_;
    frameSeconds_ += frameSeconds;
    busySeconds_ += busySeconds;
    drawCalls_ += stats.drawCalls;
    triangles_ += stats.triangles;
}

// Gives 0 before the first frame instead of dividing by zero; two frames totalling 0.05 s average
// 25 ms.
double FrameMeter::averageFrameMs() const { return frames_ ? frameSeconds_ * 1000 / double(frames_) : 0; }
double FrameMeter::averageBusyMs() const { return frames_ ? busySeconds_ * 1000 / double(frames_) : 0; }
double FrameMeter::averageDrawCalls() const { return frames_ ? drawCalls_ / double(frames_) : 0; }

// Triangles are rounded to a whole number, the other averages to two decimals.
nlohmann::json FrameMeter::report() const {
    return {{"frames", frames_},
            {"frameMs", rounded(averageFrameMs())},
            {"busyMs", rounded(averageBusyMs())},
            {"drawCalls", rounded(averageDrawCalls())},
            {"triangles", std::round(frames_ ? triangles_ / double(frames_) : 0)}};
}

}  // namespace bl
