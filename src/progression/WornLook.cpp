/*
 * On start it finds the body material on the bird and the viewBuy items under its own object, then
 * passes a material and the textures to viewBuy::putOnStored, which reads the stored look.
 */
#include "progression/WornLook.h"

#include <vector>

#include "platform/core/Engine.h"
#include "platform/view/SharedMaterial.h"
#include "player/PlayerController.h"
#include "progression/viewBuy.h"

namespace bl {

void WornLook::start() {
    PlayerController* pc = PlayerController::Instance(engine());
    GameObject* bird = pc ? pc->player.get() : nullptr;
    SharedMaterial* body = bird ? bird->getComponentInChildren<SharedMaterial>(true) : nullptr;
    std::vector<viewBuy*> items;
    gameObject().getComponentsInChildren<viewBuy>(items, true);
    if (!body) return;
    // The items share their textures; the first one's are the shop's.
    static const std::vector<Texture> kNone;
    viewBuy* item = items.empty() ? nullptr : items.front();
    // An item's own horseView comes first, as that is the material its purchases change. Without
    // items the texture list is empty, so only the colour can return.
    SharedMaterial* material = item && item->horseView ? item->horseView.get() : body;
    viewBuy::putOnStored(engine(), *material, item ? item->textureArray : kNone);
}

}  // namespace bl
