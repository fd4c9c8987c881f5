#pragma once
// Paints the HUD items of a frame (see WidgetList) with the Hud, in their order, and reports
// which buttons the pointers clicked.

#include <vector>

#include "platform/render/model/HudItem.h"

namespace bl {

class Hud;

class HudDrawer {
public:
    explicit HudDrawer(Hud& hud) : hud_(hud) {}

    // Call between Hud::begin() and Hud::end(). Returns the indices of the clicked buttons.
    std::vector<size_t> draw(const std::vector<HudItem>& items);

private:
    void panel(const HudItem& item);
    void text(const HudItem& item);
    bool button(const HudItem& item);
    void joystick(const HudItem& item);

    Hud& hud_;
};

}  // namespace bl
