#include "creatures/BotHealthBar.h"

#include "creatures/BotController.h"
#include "platform/core/Engine.h"
#include "platform/view/CameraView.h"
#include "platform/view/MeshRenderer.h"

namespace bl {

void BotHealthBar::start() {
    if (!bot) bot = getComponentInParent<BotController>();
    if (!cameraTransform)
        if (CameraView* camera = engine().findObjectOfType<CameraView>()) cameraTransform = &camera->transform();
    if (!barRenderer) barRenderer = getComponentInChildren<MeshRenderer>();
}

void BotHealthBar::update() {
    MeshRenderer* r = barRenderer.get();
    BotController* b = bot.get();
    if (!r || !r->isActiveAndEnabled() || !b || b->isded) return;
    // Kept within 0..1: a bot below zero health, or above a lowered maximum, would otherwise
    // turn the bar inside out.
    percent = b->healthMax > 0 ? clamp01(b->healthCurrent / b->healthMax) : 0;
    if (Transform* ind = barIndicatorTransform.get()) {
        Vec3 s = ind->localScale();
        ind->setLocalScale({percent, s.y, s.z});
        if (Transform* back = barBackTransform.get()) back->setLocalScale({1 - percent, s.y, s.z});
    }
    if (Transform* camera = cameraTransform.get()) transform().setRotation(camera->rotation());
}

}  // namespace bl
