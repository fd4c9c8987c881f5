#include "services/Timer.h"

#include <algorithm>
#include <stdexcept>

#include "platform/core/Engine.h"
#include "services/TimeManager.h"

namespace bl::TimeManagement {

Timer::Timer(float duration_, bool realtime_, bool startAutomatically) : realtime(realtime_) {
    // Before the first Start the start time is negative, so this computes no progress and Done is
    // not raised, even for a duration of 0.
    SetDuration(duration_);
    if (startAutomatically) Start();
}

Timer::~Timer() {
    // The dispatcher keeps plain pointers: a timer that goes away must leave it.
    if (registered) TimeManager::RemoveUpdatable(this);
}

float Timer::clock() const {
    Engine* e = Engine::current();
    if (!e) return 0;
    return static_cast<float>(realtime ? e->time().realtimeSinceStartup : e->time().time);
}

void Timer::SetDuration(float value) {
    if (value < 0) throw std::invalid_argument("Timer duration must not be negative");
    duration = value;
    endTime = startTime + value;
    step();
}

void Timer::SetStartTime(float value) {
    startTime = value;
    duration = endTime - value;
    step();
}

void Timer::SetEndTime(float value) {
    endTime = value;
    duration = value - startTime;
    step();
}

void Timer::Start() {
    startTime = clock();
    endTime = startTime + duration;
    TimeManager::AddUpdatable(this);
    registered = true;
    status = TimerStatus::InProgress;
    Started.raise(*this);
}

void Timer::Stop() {
    TimeManager::RemoveUpdatable(this);
    registered = false;
    status = TimerStatus::Stopped;
    Stopped.raise(*this);
}

void Timer::OnUpdate() { step(); }

void Timer::recalculate() {
    if (startTime < 0) return;
    // The upper bound is held at 0 or more because SetStartTime and SetEndTime can make duration
    // negative, and std::clamp needs ordered bounds. Started at 10 for 5, a clock of 12 leaves 3
    // and a progress of 0.4.
    timeLeft = std::clamp(endTime - clock(), 0.0f, std::max(duration, 0.0f));
    // A zero-length countdown is over as soon as it is looked at.
    progress = duration > 0 ? 1 - timeLeft / duration : 1;
}

void Timer::step() {
    recalculate();
    if (progress < 1) return;
    // Done comes last, so that a handler may restart the timer or destroy it.
    status = TimerStatus::Stopped;
    TimeManager::RemoveUpdatable(this);
    registered = false;
    Done.raise(*this);
}

}  // namespace bl::TimeManagement
