/*
 * Counts an opacity down each frame from the fade's starting intensity and writes it into the
 * image's alpha.
 */
#include "player/FadeRed.h"

#include "platform/core/Engine.h"
#include "platform/ui/Widgets.h"

namespace bl {

void FadeRed::awake() { t = 0; }

void FadeRed::StartFade() {
    setOpacity(intensity);
    on = true;
    t = intensity;
}

void FadeRed::flashScreen(Engine& engine) {
    if (GameObject* red = engine.find("FadeRed"))
        if (auto* fade = red->getComponent<FadeRed>()) fade->StartFade();
}

void FadeRed::update() {
    if (!on) return;
    t -= engine().time().deltaTime * speed;
    setOpacity(t);
    // The last step can overshoot zero, so the timer and the alpha are both set to exactly 0.
    if (t < 0) {
        t = 0;
        setOpacity(0);
        on = false;
    }
}

void FadeRed::setOpacity(float a) {
    if (Image* image = getComponent<Image>()) image->color.a = a;
}

}  // namespace bl
