/*
 * Draws the list once at start and guards the choice with the same isOpen test that sets the
 * covers. The chosen number reaches gGame through the saved values, so it must be written before
 * the scene loads.
 */
#include "driving/gLevelSelect.h"

#include <cstdint>

#include "driving/gGame.h"
#include "platform/core/Engine.h"
#include "platform/storage/SaveKeeper.h"
#include "platform/storage/SavedValues.h"
#include "platform/ui/Widgets.h"

namespace bl {

namespace {

constexpr int kLevels = 6;

}  // namespace

// With "pelevel" at 2, level 3 is open and level 4 is not. The sum is done in 64 bits so the
// largest saved int can't overflow.
bool gLevelSelect::isOpen(int n) const {
    // Level 1 is always open, whatever the save says.
    return n >= 1 && n <= kLevels && (n == 1 || n <= int64_t{engine().system<SaveKeeper>().values().getInt("pelevel", 0)} + 1);
}

void gLevelSelect::start() {
    SavedValues& saved = engine().system<SaveKeeper>().values();
    for (size_t i = 0; i < locked.size(); ++i)
        if (GameObject* cover = locked[i].get()) cover->setActive(!isOpen(static_cast<int>(i) + 1));
    for (size_t i = 0; i < starLabels.size(); ++i)
        if (Text* label = starLabels[i].get()) {
            int stars = saved.getInt("lvl" + std::to_string(i + 1), 0);
            label->text = gGame::starsLabel(stars);
        }
}

void gLevelSelect::SelectLevel(int n) {
    // A locked or unknown number leaves both the save and the scene alone.
    if (!isOpen(n)) return;
    engine().system<SaveKeeper>().values().setInt("pclevel", n);
    engine().loadScene(levelScene);
}

}  // namespace bl
