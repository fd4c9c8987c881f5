/*
 * Runs a button's cooldown: SetTimer loads it, and update counts it down, locks the parent button
 * and draws the share left on the overlay.
 */
#include "player/btnCd.h"

#include "platform/core/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Widgets.h"
#include "player/PlayerController.h"

namespace bl {

void btnCd::start() {
    GameObject* holder = engine().find("GameManager");
    pl = holder ? holder->getComponent<PlayerController>() : nullptr;
}

// The multiplier is applied here, so changing it leaves a running cooldown alone. 10 at 0.8 gives
// 8 seconds; after 2 of them the overlay is at 0.75.
void btnCd::SetTimer(int xTime) { timer = startTimer = static_cast<float>(xTime) * CD_multiplier; }

void btnCd::update() {
    Transform* parent = transform().parent();
    Button* button = parent ? parent->gameObject().getComponent<Button>() : nullptr;
    Image* overlay = getComponent<Image>();
    if (timer > 0) {
        if (overlay) overlay->setEnabled(true);
        timer -= engine().time().deltaTime;
        if (button) button->interactable = false;
    } else if (button) {
        PlayerController* p = pl.get();
        button->interactable = p && p->energyCurrent >= static_cast<float>(energy);
    }
    // A cooldown never set has no length to divide by.
    if (overlay) overlay->fillAmount = startTimer > 0 ? timer / startTimer : 0;
}

}  // namespace bl
