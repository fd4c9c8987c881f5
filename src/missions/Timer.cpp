#include "missions/Timer.h"

#include <cmath>
#include <string>

#include "platform/core/Engine.h"
#include "platform/ui/Widgets.h"

namespace bl {

void Timer::StartTimer(int _secondTimer) {
    run = true;
    secondsTimer = _secondTimer;
    secondsLeft = _secondTimer;
    // Time that passed before the countdown began must not count against it.
    timer = 0;
}

void Timer::update() {
    timer += std::llround(static_cast<double>(engine().time().deltaTime) * 1000.0);
    if (run) {
        secondsLeft = secondsTimer - static_cast<int>(timer / 1000);
        if (secondsLeft <= 0) {
            engine().log().info("Time left");
            run = false;
        }
    }
    if (Text* label = textTimer.get()) label->text = "Seconds: " + std::to_string(secondsLeft);
}

}  // namespace bl
