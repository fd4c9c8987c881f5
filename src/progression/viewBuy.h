#pragma once
// One item of the skin shop: it shows its preview, sells one texture for the player's body once
// and applies it again for free later; it also sells the body colour chosen on the colour
// picker, paid again at every change. Several items share the same arrays and body material,
// each indexing them by its own `id`.

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/view/Texture.h"

namespace bl {

class ColorPicker;
class GameManager;
class Image;
class SharedMaterial;

class viewBuy : public Component {
public:
    std::vector<Texture> spArray;       // previews
    std::vector<Texture> textureArray;  // body textures
    Ref<SharedMaterial> horseView;      // the player's body material; empty: the one on the bird
    std::vector<int> textureCount;      // prices
    std::vector<int> bought;            // non-zero once owned; content may give true and false
    int id = 0;
    Ref<Image> colorPicker;  // the swatch: its colour is the one offered
    int colorCount = 0;
    Ref<GameManager> gm;  // empty: the scene's manager
    Ref<ColorPicker> cP;
    Ref<GameObject> MyCoin;

    // A price is never negative: paying one would add coins.
    static constexpr double kMaxPrice = 2147483647;

    template <class T> static void describe(T& t) {
        t.field("spArray", &viewBuy::spArray)
            .field("textureArray", &viewBuy::textureArray)
            .field("horseView", &viewBuy::horseView)
            .field("textureCount", &viewBuy::textureCount).within(0, kMaxPrice)
            .field("bought", &viewBuy::bought).acceptingBools()
            .field("id", &viewBuy::id)
            .field("colorPicker", &viewBuy::colorPicker)
            .field("colorCount", &viewBuy::colorCount).within(0, kMaxPrice)
            .field("gm", &viewBuy::gm)
            .field("cP", &viewBuy::cP)
            .field("MyCoin", &viewBuy::MyCoin)
            .method("buyTexture", &viewBuy::buyTexture)
            .method("buyColor", &viewBuy::buyColor)
            .method("resetColor", &viewBuy::resetColor);
    }

    void buyTexture();
    void buyColor();
    // Puts the picker and its swatch back on the body's colour.
    void resetColor();

    void start() override;

private:
    GameManager* manager();
    SharedMaterial* body();
    bool owned() const;
    static std::string key(int id);
};

}  // namespace bl
