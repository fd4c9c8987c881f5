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
    if (!clearText) {
        shown += dt;
        // A screen that holds the game still (pause, shop, the end of a level) ends the hint too:
        // a canvas of its own, it would lie over that screen.
        bool held = engine().time().timeScale == 0;
        if ((shown >= seconds || held) && !gameObject().isBeingRemoved()) engine().destroy(gameObject());
        return;
    }
    Text* text = getComponent<Text>();
    if (!text) return;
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
