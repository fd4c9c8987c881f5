/*
 * Follows each pointer from press to release through captures_, which outlives the frame. update,
 * called for each button, claims new presses, reports hover and hold, and settles releases;
 * endFrame then drops pointers no longer down, since a leftover capture would block that pointer's
 * next press.
 */
#include "platform/render/ButtonTracker.h"

#include <algorithm>

namespace bl {

ButtonResult ButtonTracker::update(std::string_view id, const Rect& rect, bool interactable,
                                   const DeviceInput& input) {
    ButtonResult result;
    for (const Pointer& p : input.pointers) {
        bool inside = rect.contains(p.position);
        result.hovered |= inside;
        if (p.pressed && inside && interactable && !captures_.count(p.id))
            captures_[p.id] = std::string(id);
        auto it = captures_.find(p.id);
        if (it == captures_.end() || it->second != id) continue;
        bool live = inside && interactable;
        if (p.down) result.held |= live;
        if (p.released) {
            // A press claimed above can be released in this same call; three releases in one frame
            // give three clicks.
            if (live) result.clicks += std::max(1, p.releases);
            result.clicked = result.clicks > 0;
            captures_.erase(it);
            // Pressed again after the last release of the frame: that press is this button's too.
            if (p.down && live) captures_[p.id] = std::string(id);
        }
    }
    return result;
}

void ButtonTracker::endFrame(const DeviceInput& input) {
    std::erase_if(captures_, [&](const auto& entry) {
        const Pointer* p = input.pointer(entry.first);
        return !p || !p->down;
    });
}

}  // namespace bl
