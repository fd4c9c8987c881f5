#pragma once
// One item of the skin shop: it shows its preview, sells one texture for the player's body once
// and applies it again for free later; it also sells the body colour chosen on the colour
// picker, paid again at every change. Several items share the same arrays and body material,
// each indexing them by its own `id`. The skin worn and the colour paid for are stored, and
// `WornLook` puts them back on the body when a level starts. The item's button says what a
// press does: BUY and the price, WEAR, or WORN on the skin the bird has on.

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vec.h"
#include "platform/view/Texture.h"

namespace bl {

class Button;
class ColorPicker;
class Engine;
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
    Ref<Button> button;  // the item's own button, labelled by what a press does

    static constexpr const char* kWornKey = "WornSkin";     // id of the skin worn
    static constexpr const char* kColourKey = "BodyColor";  // "r g b a" of the colour paid for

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
            .field("button", &viewBuy::button)
            .method("buyTexture", &viewBuy::buyTexture)
            .method("buyColor", &viewBuy::buyColor)
            .method("resetColor", &viewBuy::resetColor);
    }

    void buyTexture();
    void buyColor();
    // Puts the picker and its swatch back on the body's colour.
    void resetColor();

    void start() override;
    void update() override;

    // The label of an item's button: what a press does.
    static std::string labelFor(bool owned, bool worn, int price);
    // Puts the stored skin (from `textures`) and colour on `body`; what is not stored stays.
    static void putOnStored(Engine& engine, SharedMaterial& body, const std::vector<Texture>& textures);
    static std::string colourText(Color c);
    static bool parseColour(const std::string& text, Color& out);

private:
    GameManager* manager();
    SharedMaterial* body();
    bool owned() const;
    static std::string key(int id);
};

}  // namespace bl
