#pragma once
// Paints the HUD items of a frame (see WidgetList) with the Hud, in their order, and reports
// which buttons the pointers clicked.

#include <string>
#include <functional>
#include <vector>

#include "platform/view/HudItem.h"

namespace bl {

class Hud;

class HudDrawer {
public:
    explicit HudDrawer(Hud& hud) : hud_(hud) {}
    // Where images that show a camera's picture find its GL texture (0: none yet).
    std::function<uint32_t(const RenderTexture&)> pictureOf;

    // Call between Hud::begin() and Hud::end(). Returns the indices of the clicked buttons, one
    // entry per click.
    std::vector<size_t> draw(const std::vector<HudItem>& items);

private:
    void panel(const HudItem& item);
    void picture(const HudItem& item);
    void text(const HudItem& item);
    int button(const HudItem& item);  // the clicks it took this frame
    // A key hint is left off a button too small to show it clear of the label.
    bool hintFits(const HudItem& item, const std::string& hint) const;
    void joystick(const HudItem& item);
    void colorPicker(const HudItem& item);

    Hud& hud_;
};

}  // namespace bl
