#pragma once
// Keeps the menu's living background playing: its "Muvie" clip starts again whenever it ends.

#include "platform/anim/Animation.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace bl {

class AnimMenu : public Component {
public:
    Ref<Animation> anim;

    template <class T> static void describe(T& t) { t.field("anim", &AnimMenu::anim); }

    void update() override;
};

}  // namespace bl
