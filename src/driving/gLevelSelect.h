#pragma once
// The driving levels' list: it writes the chosen level under "pclevel" and starts the level
// scene; a level opens once the one before it is finished ("pelevel"). Each level's button shows
// its best stars.

#include <vector>

#include "platform/content/EnumNames.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Widgets.h"

namespace bl {


class gLevelSelect : public Component {
public:
    std::vector<Ref<GameObject>> locked;  // cover of level n at n - 1
    std::vector<Ref<Text>> starLabels;     // stars of level n at n - 1
    int levelScene = 2;                    // build index of the level scene

    template <class T> static void describe(T& t) {
        t.field("locked", &gLevelSelect::locked)
            .field("starLabels", &gLevelSelect::starLabels)
            .field("levelScene", &gLevelSelect::levelScene)
            .method("SelectLevel", &gLevelSelect::SelectLevel);
    }

    // Whether level `n` may be played: the first always, the others once the one before is done.
    bool isOpen(int n) const;
    void SelectLevel(int n);

    void start() override;
};

}  // namespace bl
