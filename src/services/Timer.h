#pragma once
// A countdown on the engine's clock: real time or scaled time since start (never the
// dispatcher's own time scale). It is a plain object that registers with the TimeManager while
// it runs and raises Started, Done and Stopped with itself, each after the timer's own change, so
// a handler may restart or destroy it. Not the missions' scene Timer.

#include <cstdint>

#include "platform/content/EnumNames.h"
#include "platform/core/CallbackList.h"
#include "services/IUpdatable.h"

namespace bl::TimeManagement {

enum class TimerStatus : int32_t { None = 0, InProgress = 1, Stopped = 2 };

class Timer : public IUpdatable {
public:
    using Event = CallbackList<Timer&>;

    Timer(float duration, bool realtime, bool startAutomatically);
    ~Timer() override;
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    TimerStatus Status() const { return status; }
    float StartTime() const { return startTime; }
    void SetStartTime(float value);
    float Duration() const { return duration; }
    // Refuses a negative value with std::invalid_argument.
    void SetDuration(float value);
    float EndTime() const { return endTime; }
    void SetEndTime(float value);
    // 0 at the start, 1 at the end; both change only in the frame step and the setters.
    float Progress() const { return progress; }
    float TimeLeft() const { return timeLeft; }
    bool Realtime() const { return realtime; }

    // (Re)starts the countdown from now.
    void Start();
    void Stop();

    Event Started;
    Event Done;
    Event Stopped;

    void OnUpdate() override;

private:
    float clock() const;
    void recalculate();
    void step();

    TimerStatus status = TimerStatus::None;
    float startTime = -1;  // negative: never started
    float duration = 0;
    float endTime = -1;
    float progress = 0;
    float timeLeft = 0;
    bool realtime = false;
    bool registered = false;
};

}  // namespace bl

namespace bl {
template <> struct EnumNames<TimeManagement::TimerStatus> {
    static constexpr std::pair<TimeManagement::TimerStatus, const char*> values[] = {
        {TimeManagement::TimerStatus::None, "None"},
        {TimeManagement::TimerStatus::InProgress, "InProgress"},
        {TimeManagement::TimerStatus::Stopped, "Stopped"}};
};
}  // namespace bl
