#pragma once
// Holds the game still while its screen is shown (the shop, the skill points, the skins): the
// bots cannot bite a bird whose player is shopping. Hiding the screen resumes the game, unless
// something else (the lose screen, the pause menu) has changed the state meanwhile.

#include "platform/core/Component.h"

namespace bl {

class PauseWhileOpen : public Component {
public:
    template <class T> static void describe(T&) {}

    void onEnable() override;
    void onDisable() override;

private:
    bool paused_ = false;
};

}  // namespace bl
