/*
 * Copies the text every frame, and leaves its own label alone while either label or the manager is
 * missing.
 */
#include "flow/imurroryou.h"

#include "flow/GameManager.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Widgets.h"

namespace bl {

void imurroryou::update() {
    GameManager* g = gm.get();
    if (!g) return;
    Text* from = g->CurrencyText.get();
    Text* to = getComponent<Text>();
    if (from && to) to->text = from->text;
}

}  // namespace bl
