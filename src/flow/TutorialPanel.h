#pragma once
// The first tutorial panel: shown only until the player has closed it once ("tutor" saved as 1),
// and the game waits while it shows, so nothing drains under it.

#include "platform/core/Component.h"

namespace bl {

class TutorialPanel : public Component {
public:
    template <class T> static void describe(T&) {}

    void start() override;
    void onDisable() override;

private:
    bool paused_ = false;
};

}  // namespace bl
