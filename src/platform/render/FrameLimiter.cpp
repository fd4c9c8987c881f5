#include "platform/render/FrameLimiter.h"

#include <thread>

namespace bl {

FrameLimiter::FrameLimiter(double framesPerSecond) : fps_(framesPerSecond) {
    frameStart_ = Clock::now();
    // setTargetRate works from frameStart_, so that must be set first.
    deadline_ = frameStart_;
    setTargetRate(framesPerSecond);
}

void FrameLimiter::setTargetRate(double framesPerSecond) {
    // A rate of zero or less means no limit: the period becomes 0.
    fps_ = framesPerSecond > 0 ? framesPerSecond : 0;
    deadline_ = frameStart_ + std::chrono::duration_cast<Clock::duration>(
                                  std::chrono::duration<double>(fps_ > 0 ? 1.0 / fps_ : 0.0));
}

double FrameLimiter::wait() {
    auto period = std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double>(fps_ > 0 ? 1.0 / fps_ : 0.0));
    auto now = Clock::now();
#ifndef __EMSCRIPTEN__
    // In a browser the page's frame callback keeps the pace, and a sleep would only stall it.
    if (now < deadline_) {
        std::this_thread::sleep_until(deadline_);
        now = Clock::now();
    }
#endif
    double elapsed = std::chrono::duration<double>(now - frameStart_).count();
    frameStart_ = now;
    // Keep a steady cadence when on time; an overrun frame starts the schedule afresh.
    deadline_ = (now - deadline_ < period) ? deadline_ + period : now + period;
    return elapsed;
}

}  // namespace bl
