#include "progression/PlayerLevel.h"

#include <climits>
#include <cmath>

#include "flow/GameManager.h"
#include "platform/core/Engine.h"
#include "platform/storage/SaveKeeper.h"
#include "platform/storage/SavedValues.h"
#include "player/PlayerController.h"

namespace bl {

namespace {

long long needed(long long level, long long step) { return step * level * (level - 1) / 2; }

}  // namespace

int PlayerLevel::levelFor(long long xp, int step) {
    if (step <= 0 || xp <= 0) return 1;
    // The square root lands within one of the answer; the loops settle it exactly.
    auto level = static_cast<long long>(std::sqrt(2.0 * static_cast<double>(xp) / step)) + 1;
    while (level > 1 && needed(level, step) > xp) --level;
    while (needed(level + 1, step) <= xp) ++level;
    return level > INT_MAX ? INT_MAX : static_cast<int>(level);
}

void PlayerLevel::start() {
    if (GameObject* holder = engine().find("GameManager")) {
        gm = holder->getComponent<GameManager>();
        plc = holder->getComponent<PlayerController>();
    }
}

void PlayerLevel::update() {
    PlayerController* pc = plc.get();
    GameManager* m = gm.get();
    if (!pc || !m) return;
    int level = levelFor(m->playerInfo.XP, xpStep);
    if (level <= pc->GetPLEVEL()) return;
    pc->SetPLEVEL(level);
    // Kept at once, so a level reached is not lost when the game ends without a save.
    SavedValues& saved = engine().system<SaveKeeper>().values();
    saved.setInt("PLEVEL", level);
    saved.setInt("XP", m->playerInfo.XP);
    pc->SoundPlay("soundLvl");
}

}  // namespace bl
