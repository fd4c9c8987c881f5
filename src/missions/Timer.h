#pragma once
// The mission countdown: whole seconds left of game time, shown as "Seconds: " + n.

#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace bl {

class Text;

class Timer : public Component {
public:
    int secondsTimer = 0;
    int secondsLeft = 0;
    Ref<Text> textTimer;

    template <class T> static void describe(T& t) {
        t.field("secondsTimer", &Timer::secondsTimer)
            .field("secondsLeft", &Timer::secondsLeft)
            .field("textTimer", &Timer::textTimer)
            .template property<bool>("run", [](const Timer& x) { return x.run; })
            .method("StartTimer", &Timer::StartTimer);
    }

    // Starts a countdown of `_secondTimer` seconds from now.
    void StartTimer(int _secondTimer);
    bool running() const { return run; }
    int64_t elapsedMilliseconds() const { return timer; }

    void update() override;

private:
    int64_t timer = 0;  // whole milliseconds of game time since the first active frame
    bool run = false;
};

}  // namespace bl
