#include "herd/HintPanel.h"

#include "flow/TutorialPanel.h"
#include "platform/core/Engine.h"
#include "platform/ui/Widgets.h"

namespace bl {

void HintPanel::onEnable() {
    if (!clearText && engine().findObjectOfType<TutorialPanel>() && !gameObject().isBeingRemoved())
        engine().destroy(gameObject());
}

void HintPanel::update() {
    float dt = engine().time().unscaledDeltaTime;
    // A screen that holds the game still (pause, shop, the end of a level) is no moment for a hint
    // of the play behind it: it would lie over that screen or against its text.
    bool held = engine().time().timeScale == 0;
    if (!clearText) {
        shown += dt;
        if ((shown >= seconds || held) && !gameObject().isBeingRemoved()) engine().destroy(gameObject());
        return;
    }
    Text* text = getComponent<Text>();
    if (!text) return;
    // The label waits hidden under the screen; its while runs on once the play does.
    if (text->enabled() == held) text->setEnabled(!held);
    if (held) return;
    if (text->text != last) {
        last = text->text;
        shown = 0;
    }
    shown += dt;
    if (!last.empty() && shown >= seconds) {
        text->text.clear();
        last.clear();
    }
}

}  // namespace bl
