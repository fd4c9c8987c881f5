#pragma once
// Holds the game still while its screen is shown (the shop, the skill points, the skins): the
// bots cannot bite a bird whose player is shopping. Hiding the screen resumes the game, unless
// something else (the lose screen, the pause menu) has changed the state meanwhile. A resume
// from elsewhere (the pause menu opened over the screen) does not set the game running under it.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace bl {

class GameManager;

class PauseWhileOpen : public Component {
public:
    template <class T> static void describe(T&) {}

    void onEnable() override;
    void update() override;
    void onDisable() override;

private:
    // Pauses a game in Play and remembers that this screen did it.
    void holdStill();

    // Found, never made: a screen hidden while the scene ends must not create a manager.
    GameManager* manager();

    Ref<GameManager> gm_;
    bool paused_ = false;
};

}  // namespace bl
