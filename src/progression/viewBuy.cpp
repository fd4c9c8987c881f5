/*
 * Sells an item in two ways, and both draw on the currency balance held in the game manager's
 * playerInfo. A texture purchase sets the item's bought flag and a saved key, and start turns that
 * key back into the flag in a later run. A colour purchase copies the swatch onto the body
 * material, while resetColor copies the other way.
 */
#include "progression/viewBuy.h"

#include <string>

#include "flow/GameManager.h"
#include "platform/core/Engine.h"
#include "platform/storage/SavedValues.h"
#include "platform/ui/ColorPicker.h"
#include "platform/ui/Widgets.h"
#include "platform/view/SharedMaterial.h"
#include "player/PlayerController.h"
#include "progression/UpgradeManager.h"

namespace bl {

namespace {

template <class V> bool has(const V& array, int i) { return i >= 0 && static_cast<size_t>(i) < array.size(); }

}  // namespace

// The saved name of one purchase: id 3 gives "CustomSkinCoin3". Changing the prefix or renumbering
// items detaches purchases already stored.
std::string viewBuy::key(int id) { return "CustomSkinCoin" + std::to_string(id); }

GameManager* viewBuy::manager() {
    if (!gm) gm = GameManager::Instance(engine());
    return gm.get();
}

// Looks the material up through the player's bird when horseView is empty and keeps it there. A
// failed lookup leaves it empty, so the next call tries again; callers must accept null.
SharedMaterial* viewBuy::body() {
    if (!horseView)
        if (PlayerController* pc = PlayerController::Instance(engine()))
            if (GameObject* bird = pc->player.get()) horseView = bird->getComponentInChildren<SharedMaterial>(true);
    return horseView.get();
}

bool viewBuy::owned() const { return has(bought, id) && bought[static_cast<size_t>(id)] != 0; }

void viewBuy::start() {
    if (has(spArray, id))
        if (Image* own = getComponent<Image>()) own->sprite = spArray[static_cast<size_t>(id)];
    // Only the key's presence counts, not its value.
    if (!engine().savedValues().hasKey(key(id))) return;
    if (GameObject* coin = MyCoin.get()) coin->setActive(false);
    if (has(bought, id)) bought[static_cast<size_t>(id)] = 1;
}

void viewBuy::buyTexture() {
    if (!has(textureArray, id)) return;
    const Texture& texture = textureArray[static_cast<size_t>(id)];
    SharedMaterial* body = this->body();
    // An owned texture is applied before price or manager come into play, so this path cannot
    // charge.
    if (owned()) {
        if (body) body->mainTexture = texture;
        return;
    }
    GameManager* m = manager();
    if (!m || !has(textureCount, id)) return;
    int price = textureCount[static_cast<size_t>(id)];
    // A balance equal to the price is enough: 200 buys an item at 200 and leaves 0.
    if (m->playerInfo.xpCurrency < price) {
        if (auto* shop = engine().findObjectOfType<UpgradeManager>())
            if (GameObject* panel = shop->NotEnoughVirtualCurrency.get()) panel->setActive(true);
        return;
    }
    m->playerInfo.xpCurrency -= price;
    if (body) body->mainTexture = texture;
    if (has(bought, id)) bought[static_cast<size_t>(id)] = 1;
    if (GameObject* coin = MyCoin.get()) coin->setActive(false);
    // The balance goes to the store with the skin, so no flush can keep one without the other.
    engine().savedValues().setInt(key(id), 1);
    engine().savedValues().setInt("xpCurrency", m->playerInfo.xpCurrency);
    if (auto* pc = m->getComponent<PlayerController>()) pc->currentHair += 1;
    if (GameManager* shared = GameManager::Instance(engine())) shared->OpenShop_UpdateTextCoins();
}

void viewBuy::buyColor() {
    GameManager* m = manager();
    Image* swatch = colorPicker.get();
    if (!m || !swatch || m->playerInfo.xpCurrency < colorCount) return;
    m->playerInfo.xpCurrency -= colorCount;
    if (SharedMaterial* b = body()) b->color = swatch->color;
    if (PlayerController* pc = PlayerController::Instance(engine())) pc->currentColor += 1;
    m->OpenShop_UpdateTextCoins();
}

void viewBuy::resetColor() {
    SharedMaterial* b = body();
    Image* swatch = colorPicker.get();
    // With equal colours there is nothing to put back, and the picker is not touched.
    if (!b || !swatch || swatch->color == b->color) return;
    swatch->color = b->color;
    if (ColorPicker* picker = cP.get()) picker->setColor(b->color);
}

}  // namespace bl
