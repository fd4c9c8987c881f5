#pragma once
// The immediate-mode overlay on the Hud: calls onGUI of every active GuiBehaviour, in scene
// order, after the widgets are drawn.

#include <string>

#include "platform/ui/ImmediateGui.h"

namespace bl {

class Engine;
class Hud;

class HudGui : public ImmediateGui {
public:
    explicit HudGui(Hud& hud) : hud_(hud) {}

    // `interactive` false: buttons draw but never click (a redraw for a screenshot).
    void draw(Engine& engine, bool interactive);

    void Box(const ScreenRect& rect, std::string_view text) override;
    bool Button(const ScreenRect& rect, std::string_view text) override;

private:
    Hud& hud_;
    bool interactive_ = true;
    const void* owner_ = nullptr;
    int index_ = 0;
};

}  // namespace bl
