#pragma once
// Raises the player's level from experience, so the skills and the horn that the shop keeps
// for higher levels can be bought at all. Level L needs xpStep x L x (L - 1) / 2 experience in
// all: with the usual step of 100, level 2 at 100 (20 seconds of walking), level 5 at 1000,
// level 26 (the horn) at 32500. The level never falls: a saved level above what the
// experience gives stays.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace bl {

class GameManager;
class PlayerController;

class PlayerLevel : public Component {
public:
    int xpStep = 100;  // experience from level 1 to 2; each later level needs one step more

    template <class T> static void describe(T& t) { t.field("xpStep", &PlayerLevel::xpStep); }

    // The level that `xp` experience reaches, at least 1.
    static int levelFor(long long xp, int step);

    void start() override;
    void update() override;

private:
    // Found before the first frame, on the object named "GameManager".
    Ref<GameManager> gm;
    Ref<PlayerController> plc;
};

}  // namespace bl
