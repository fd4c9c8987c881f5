#pragma once
// The immediate-mode overlay: components derived from GuiBehaviour draw boxes and buttons each
// time the window draws its HUD, in overlay pixels (origin top-left), after the widgets. A
// button returns true in the draw in which it was clicked. Headless runs draw no overlay.

#include <string_view>

#include "platform/core/Component.h"
#include "platform/math/Vec.h"
#include "platform/ui/UiRect.h"

namespace bl {

class ImmediateGui {
public:
    virtual ~ImmediateGui() = default;

    Color color{1, 1, 1, 1};            // tints text and frames
    Color backgroundColor{1, 1, 1, 1};  // tints box and button faces

    // A framed box with `text` at its top.
    virtual void Box(const ScreenRect& rect, std::string_view text) = 0;
    virtual bool Button(const ScreenRect& rect, std::string_view text) = 0;
};

class GuiBehaviour : public Component {
public:
    virtual void onGUI(ImmediateGui& gui) = 0;
};

}  // namespace bl
