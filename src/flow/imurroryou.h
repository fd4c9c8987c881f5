#pragma once
// A second coin label: each frame it copies the game manager's coin label.

#include "flow/GameManager.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace bl {

class imurroryou : public Component {
public:
    Ref<GameManager> gm;

    template <class T> static void describe(T& t) { t.field("gm", &imurroryou::gm); }

    void update() override;
};

}  // namespace bl
