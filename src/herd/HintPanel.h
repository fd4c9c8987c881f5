#pragma once
// A panel that removes itself after a while: the herd-point hint is copied each time a neutral
// animal comes near without a herd point, and the copies must not pile up on the screen.

#include "platform/core/Component.h"

namespace bl {

class HintPanel : public Component {
public:
    float seconds = 3;  // of real time: the hint also goes away while the game is paused

    template <class T> static void describe(T& t) { t.field("seconds", &HintPanel::seconds); }

    void update() override;

private:
    float shown = 0;
};

}  // namespace bl
