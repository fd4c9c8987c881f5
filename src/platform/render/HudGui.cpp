/*
 * Runs the onGUI method of the active GuiBehaviours and draws the boxes and buttons they ask for.
 * Control goes from draw into onGUI and back into Box and Button, which read the tints, owner_ and
 * index_ that draw has set for the current drawer.
 */
#include "platform/render/HudGui.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/render/Hud.h"

namespace bl {

namespace {

Rect rectOf(const ScreenRect& r) { return {r.x, r.y, r.w, r.h}; }

// Alpha alone is clamped; the colour channels may leave the 0 to 1 range if a tint does.
Color times(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, std::clamp(a.a * b.a, 0.0f, 1.0f)}; }

}  // namespace

void HudGui::draw(Engine& engine, bool interactive) {
    interactive_ = interactive;
    std::vector<Ref<GuiBehaviour>> drawers;
    for (GuiBehaviour* g : engine.findObjectsOfType<GuiBehaviour>())
        if (g->isActiveAndEnabled()) drawers.emplace_back(g);
    // A drawer may remove itself or create others: each frame starts from this list.
    for (const Ref<GuiBehaviour>& ref : drawers) {
        GuiBehaviour* g = ref.get();
        // An earlier onGUI in this same loop may have removed this drawer.
        if (!g || g->isBeingRemoved()) continue;
        // Resets the tints so that colours set by one drawer do not carry over to the next.
        color = backgroundColor = {1, 1, 1, 1};
        owner_ = g;
        index_ = 0;
        g->onGUI(*this);
    }
}

void HudGui::Box(const ScreenRect& rect, std::string_view text) {
    ImageStyle face;
    face.colour = times({0.12f, 0.12f, 0.14f, 0.78f}, backgroundColor);
    face.rounding = 4;
    hud_.image(rectOf(rect), face);
    hud_.rectOutline(rectOf(rect), times({0.8f, 0.8f, 0.8f, 0.9f}, color), 1, 4);
    TextStyle t;
    t.size = std::clamp(rect.h * 0.5f, 12.0f, 18.0f);
    t.colour = times({1, 1, 1, 1}, color);
    t.v = VAlign::Top;
    hud_.text({rect.x, rect.y + 3, rect.w, rect.h}, text, t);
}

bool HudGui::Button(const ScreenRect& rect, std::string_view text) {
    ButtonStyle style;
    style.colour = times({0.3f, 0.32f, 0.36f, 0.95f}, backgroundColor);
    style.textColour = times({1, 1, 1, 1}, color);
    style.label = text;
    style.rounding = 3;
    style.textSize = std::clamp(rect.h * 0.7f, 10.0f, 18.0f);
    // The id joins the owner's address and the button's place in the call order: the third button
    // ends in 2. Leaving out a button therefore shifts the ids of those after it.
    std::string id = "gui:" + std::to_string(reinterpret_cast<uintptr_t>(owner_)) + ":" + std::to_string(index_++);
    bool clicked = hud_.button(id, rectOf(rect), style).clicked;
    // The button is still drawn and processed by the Hud; just the result is withheld.
    return clicked && interactive_;
}

}  // namespace bl
