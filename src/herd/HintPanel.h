#pragma once
// A hint that goes away by itself. On a panel it removes the panel after a while: the herd-point
// hint is copied each time a neutral animal comes near without a herd point, and the copies must
// not pile up on the screen. A panel shown while the first tutorial panel is up goes at once: it
// would lie over the tutorial's text; so does one when a screen holds the game still. On a label
// (`clearText`) it empties the text a while after it last changed, and hides it while a screen
// holds the game still.

#include <string>

#include "platform/core/Component.h"

namespace bl {

class HintPanel : public Component {
public:
    float seconds = 3;  // of real time
    bool clearText = false;

    template <class T> static void describe(T& t) {
        t.field("seconds", &HintPanel::seconds).field("clearText", &HintPanel::clearText);
    }

    void onEnable() override;
    void update() override;

private:
    float shown = 0;
    std::string last;
};

}  // namespace bl
