#pragma once
// Timed routines: coroutines that wait scaled seconds, real seconds or one frame between steps.
//
//   Routine blink() { show(); co_await WaitSeconds{0.5f}; hide(); }
//   startRoutine(blink());

#include "platform/core/Coroutine.h"
#include <exception>
#include <utility>

namespace bl {

struct WaitSeconds { float seconds; };      // scaled time; never ends while the time scale is 0
struct WaitRealSeconds { float seconds; };  // unscaled time; runs through pauses
struct NextFrame {};

// What a suspended routine waits for.
struct RoutineWait {
    enum class Kind { Frame, Scaled, Real } kind = Kind::Frame;
    double until = 0;    // time value to reach, for Scaled and Real
    long long frame = 0; // frame it was suspended in, for Frame
};

class Routine {
public:
    struct promise_type {
        RoutineWait wait;
        bool pendingWait = false;
        float pendingSeconds = 0;
        std::exception_ptr error;

        Routine get_return_object() {
            return Routine(co::coroutine_handle<promise_type>::from_promise(*this));
        }
        co::suspend_always initial_suspend() noexcept { return {}; }
        co::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }

        co::suspend_always await_transform(WaitSeconds w) { return request(RoutineWait::Kind::Scaled, w.seconds); }
        co::suspend_always await_transform(WaitRealSeconds w) { return request(RoutineWait::Kind::Real, w.seconds); }
        co::suspend_always await_transform(NextFrame) { return request(RoutineWait::Kind::Frame, 0); }

    private:
        co::suspend_always request(RoutineWait::Kind kind, float seconds) {
            wait.kind = kind;
            pendingSeconds = seconds;
            pendingWait = true;
            return {};
        }
    };

    Routine() = default;
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    ~Routine() { destroy(); }

    bool valid() const { return static_cast<bool>(handle_); }
    bool done() const { return !handle_ || handle_.done(); }
    promise_type& promise() const { return handle_.promise(); }
    // Runs to the next wait or the end; rethrows what the routine threw.
    void resume() {
        handle_.resume();
        if (handle_.promise().error) std::rethrow_exception(std::exchange(handle_.promise().error, {}));
    }

private:
    explicit Routine(co::coroutine_handle<promise_type> h) : handle_(h) {}
    void destroy() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    co::coroutine_handle<promise_type> handle_;
};

// Identifies a started routine so that it can be stopped; 0 is no routine.
struct RoutineHandle {
    unsigned long long id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

}  // namespace bl
