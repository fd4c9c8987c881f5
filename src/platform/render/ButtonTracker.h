#pragma once
// Decides when an on-screen button is clicked: a pointer went down inside it and came up inside
// it again, with the button interactable both times. Mouse and every finger count separately.
// Where buttons overlap, the one asked first in the frame takes the press. Every tap counts, also
// several within one frame on a slow machine.

#include <map>
#include <string>
#include <string_view>

#include "platform/input/DeviceInput.h"
#include "platform/render/HudLayout.h"

namespace bl {

struct ButtonResult {
    bool clicked = false;  // released inside this frame after a press that began inside
    int clicks = 0;        // how often: taps faster than the frames come several a frame
    bool held = false;     // a pointer that went down on it is down and still over it
    bool hovered = false;  // some pointer is over it
    explicit operator bool() const { return clicked; }
};

class ButtonTracker {
public:
    ButtonResult update(std::string_view id, const Rect& rect, bool interactable,
                        const DeviceInput& input);
    // Lets go of pointers that were lifted or vanished; call after the frame's last button.
    void endFrame(const DeviceInput& input);
    // True while a pointer that went down on a button is held.
    bool captured(int pointerId) const { return captures_.count(pointerId) != 0; }

private:
    std::map<int, std::string> captures_;  // pointer id -> id of the button it went down on
};

}  // namespace bl
