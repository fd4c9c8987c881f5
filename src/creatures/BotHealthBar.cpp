/*
 * Finds a health source once at start, then each frame turns its health into a fraction and shows
 * it by scaling two parts and matching the camera's rotation. A BotController is preferred, and
 * another Health is the fallback.
 */
#include "creatures/BotHealthBar.h"

#include "creatures/BotController.h"
#include "creatures/Health.h"
#include "platform/core/Engine.h"
#include "platform/view/CameraView.h"
#include "platform/view/MeshRenderer.h"

namespace bl {

void BotHealthBar::start() {
    if (!bot) bot = getComponentInParent<BotController>();
    if (!bot)
        if (Health* h = getComponentInParent<Health>()) {
            other = h;
            // The raw Health pointer cannot tell when its object is gone, so this Ref to the same
            // component is tested before each use of it.
            otherRef = dynamic_cast<Component*>(h);
        }
    if (!cameraTransform)
        if (CameraView* camera = engine().findObjectOfType<CameraView>()) cameraTransform = &camera->transform();
    if (!barRenderer) barRenderer = getComponentInChildren<MeshRenderer>();
}

void BotHealthBar::update() {
    MeshRenderer* r = barRenderer.get();
    if (!r || !r->isActiveAndEnabled()) return;
    // Kept within 0..1: a bot below zero health, or above a lowered maximum, would otherwise
    // turn the bar inside out.
    if (BotController* b = bot.get()) {
        if (b->isded) return;
        percent = b->healthMax > 0 ? clamp01(b->healthCurrent / b->healthMax) : 0;
    } else if (Health* h = otherRef.get() ? other : nullptr) {
        if (h->healthGone()) return;
        percent = clamp01(h->healthFraction());
    } else {
        return;
    }
    if (Transform* ind = barIndicatorTransform.get()) {
        Vec3 s = ind->localScale();
        ind->setLocalScale({percent, s.y, s.z});
        // The two widths add up to 1: at 0.3 health the filled part is 0.3 wide and the empty part
        // 0.7.
        if (Transform* back = barBackTransform.get()) back->setLocalScale({1 - percent, s.y, s.z});
    }
    if (Transform* camera = cameraTransform.get()) transform().setRotation(camera->rotation());
}

}  // namespace bl
