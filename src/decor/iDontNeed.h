#pragma once
// Hides its object in level mode (game mode 0): things that belong to survival only.

#include "flow/GameManager.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace bl {

class iDontNeed : public Component {
public:
    Ref<GameManager> gm;

    template <class T> static void describe(T& t) { t.field("gm", &iDontNeed::gm); }

    void start() override;
};

}  // namespace bl
