#include "flow/AnimMenu.h"

#include "platform/anim/Animation.h"

namespace bl {

void AnimMenu::update() {
    // Asking for a clip that is already playing leaves it running, as the clip player's
    // play would restart it.
    if (Animation* a = anim.get(); a && !a->isPlaying("Muvie")) a->play("Muvie");
}

}  // namespace bl
