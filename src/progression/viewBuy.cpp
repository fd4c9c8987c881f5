/*
 * Each item works on its own slot, `id`, of the preview, texture, price and ownership lists. start
 * marks the slot owned when its key is in the saved values, and buyTexture either charges for the
 * skin or puts an owned one on again. update compares the stored worn id with its own every frame,
 * so wearing one skin relabels the other items without any message between them. putOnStored reads
 * back the keys that the two purchase methods write.
 */
#include "progression/viewBuy.h"

#include <cstdio>
#include <string>

#include "flow/GameManager.h"
#include "platform/core/Engine.h"
#include "platform/storage/SaveKeeper.h"
#include "platform/storage/SavedValues.h"
#include "platform/ui/Button.h"
#include "platform/ui/ColorPicker.h"
#include "platform/ui/Widgets.h"
#include "platform/view/SharedMaterial.h"
#include "player/PlayerController.h"
#include "progression/UpgradeManager.h"

namespace bl {

namespace {

// The lists may differ in length, so each is tested before it is indexed: id 3 is refused by a
// list of three.
template <class V> bool has(const V& array, int i) { return i >= 0 && static_cast<size_t>(i) < array.size(); }

}  // namespace

// Item 2 uses "CustomSkinCoin2". Ownership rests on the key being present; its value is not read.
std::string viewBuy::key(int id) { return "CustomSkinCoin" + std::to_string(id); }

GameManager* viewBuy::manager() {
    if (!gm) gm = GameManager::Instance(engine());
    return gm.get();
}

SharedMaterial* viewBuy::body() {
    // The search is repeated on later calls until a material is found, and callers must accept
    // null.
    if (!horseView)
        if (PlayerController* pc = PlayerController::Instance(engine()))
            if (GameObject* bird = pc->player.get()) horseView = bird->getComponentInChildren<SharedMaterial>(true);
    return horseView.get();
}

bool viewBuy::owned() const { return has(bought, id) && bought[static_cast<size_t>(id)] != 0; }

void viewBuy::start() {
    if (has(spArray, id))
        if (Image* own = getComponent<Image>()) own->sprite = spArray[static_cast<size_t>(id)];
    // Without the key, an ownership mark that came with the content stays as it is.
    if (!engine().system<SaveKeeper>().values().hasKey(key(id))) return;
    if (GameObject* coin = MyCoin.get()) coin->setActive(false);
    if (has(bought, id)) bought[static_cast<size_t>(id)] = 1;
}

std::string viewBuy::labelFor(bool owned, bool worn, int price) {
    if (!owned) return "BUY " + std::to_string(price);
    return worn ? "WORN" : "WEAR";
}

std::string viewBuy::colourText(Color c) {
    char text[80];
    // Nine significant digits bring a float back exactly. Opaque red is written as "1 0 0 1", and
    // four numbers at their longest still fit the buffer.
    std::snprintf(text, sizeof text, "%.9g %.9g %.9g %.9g", c.r, c.g, c.b, c.a);
    return text;
}

bool viewBuy::parseColour(const std::string& text, Color& out) {
    Color c;
    char rest = 0;
    // The extra character catches trailing text: "1 0 0" yields 3 and "1 0 0 1 x" yields 5, and
    // both are refused. `out` is written only after every test passes.
    if (std::sscanf(text.c_str(), "%f %f %f %f %c", &c.r, &c.g, &c.b, &c.a, &rest) != 4) return false;
    for (float v : {c.r, c.g, c.b, c.a})
        if (!(v >= 0 && v <= 1)) return false;  // a hand-edited value the picker could not give
    out = c;
    return true;
}

void viewBuy::putOnStored(Engine& engine, SharedMaterial& body, const std::vector<Texture>& textures) {
    SavedValues& saved = engine.system<SaveKeeper>().values();
    if (saved.hasKey(kWornKey)) {
        // The default of -1 is outside every list, so it selects no texture.
        int worn = saved.getInt(kWornKey, -1);
        // Only a skin that was paid for: a hand-edited id gives nothing for free.
        if (has(textures, worn) && saved.hasKey(key(worn))) body.mainTexture = textures[static_cast<size_t>(worn)];
    }
    Color colour;
    if (parseColour(saved.getString(kColourKey), colour)) body.color = colour;
}

void viewBuy::update() {
    Button* b = button.get();
    if (!b) return;
    bool worn = engine().system<SaveKeeper>().values().getInt(kWornKey, -1) == id && owned();
    // The 0 for a missing price serves the label only; buyTexture will not sell an item without a
    // price.
    int price = has(textureCount, id) ? textureCount[static_cast<size_t>(id)] : 0;
    b->label = labelFor(owned(), worn, price);
}

void viewBuy::buyTexture() {
    if (!has(textureArray, id)) return;
    const Texture& texture = textureArray[static_cast<size_t>(id)];
    SharedMaterial* body = this->body();
    // Ownership is settled before the manager and the coins are looked at, so changing back to an
    // owned skin costs nothing and works with any balance.
    if (owned()) {
        if (body) body->mainTexture = texture;
        engine().system<SaveKeeper>().values().setInt(kWornKey, id);
        return;
    }
    GameManager* m = manager();
    if (!m || !has(textureCount, id)) return;
    int price = textureCount[static_cast<size_t>(id)];
    if (m->playerInfo.xpCurrency < price) {
        // The item holds no reference to the refusal panel, so it borrows the shop's; with no shop
        // in the scene the press is refused silently.
        if (auto* shop = engine().findObjectOfType<UpgradeManager>())
            UpgradeManager::refuse(shop->NotEnoughVirtualCurrency.get(), UpgradeManager::kNotEnoughCoins);
        return;
    }
    m->playerInfo.xpCurrency -= price;
    if (body) body->mainTexture = texture;
    if (has(bought, id)) bought[static_cast<size_t>(id)] = 1;
    if (GameObject* coin = MyCoin.get()) coin->setActive(false);
    // The balance goes to the store with the skin, so no flush can keep one without the other.
    engine().system<SaveKeeper>().values().setInt(key(id), 1);
    engine().system<SaveKeeper>().values().setInt(kWornKey, id);
    engine().system<SaveKeeper>().values().setInt("xpCurrency", m->playerInfo.xpCurrency);
    if (auto* pc = m->getComponent<PlayerController>()) pc->currentHair += 1;
    if (GameManager* shared = GameManager::Instance(engine())) shared->OpenShop_UpdateTextCoins();
}

void viewBuy::buyColor() {
    GameManager* m = manager();
    Image* swatch = colorPicker.get();
    // All conditions are tested before anything changes, so a refused press leaves the coins, the
    // body and the store as they were.
    if (!m || !swatch || m->playerInfo.xpCurrency < colorCount) return;
    m->playerInfo.xpCurrency -= colorCount;
    if (SharedMaterial* b = body()) b->color = swatch->color;
    // Paid for, so kept: the colour and the balance go to the store together.
    engine().system<SaveKeeper>().values().setString(kColourKey, colourText(swatch->color));
    engine().system<SaveKeeper>().values().setInt("xpCurrency", m->playerInfo.xpCurrency);
    if (PlayerController* pc = PlayerController::Instance(engine())) pc->currentColor += 1;
    m->OpenShop_UpdateTextCoins();
}

void viewBuy::resetColor() {
    SharedMaterial* b = body();
    Image* swatch = colorPicker.get();
    // When the swatch already matches the body the picker is left alone; otherwise both are set,
    // so that they agree on the colour on offer.
    if (!b || !swatch || swatch->color == b->color) return;
    swatch->color = b->color;
    if (ColorPicker* picker = cP.get()) picker->setColor(b->color);
}

}  // namespace bl
