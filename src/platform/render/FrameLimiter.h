#pragma once
// Holds the frame loop to a target rate by sleeping away what is left of each frame.

#include <chrono>

namespace bl {

class FrameLimiter {
public:
    explicit FrameLimiter(double framesPerSecond = 40.0);

    // Sleeps until the current frame has lasted 1/fps; returns the real length of the frame in
    // seconds. A frame late by a whole period restarts the schedule instead of rushing after it.
    double wait();
    void setTargetRate(double framesPerSecond);
    double targetRate() const { return fps_; }

private:
    using Clock = std::chrono::steady_clock;
    double fps_;
    Clock::time_point frameStart_;
    Clock::time_point deadline_;
};

}  // namespace bl
