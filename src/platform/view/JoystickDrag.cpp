/*
 * Turns pointers into joystick values in three passes an update: new presses take a grip, grips
 * follow their joysticks' current rects, then each grip drags its stick or ends. Grips last
 * between frames, keyed by pointer id, which lets a drag go on outside the rect.
 */
#include "platform/view/JoystickDrag.h"

#include <algorithm>

#include "platform/ui/Widgets.h"

namespace bl {

Vec2 JoystickDrag::stickValue(Vec2 pointer, Vec2 centre, float radius) {
    // A radius below one pixel counts as 1, so zero never divides. With radius 50, a pointer 30
    // right of and 40 below the centre gives (0.6, -0.8).
    Vec2 v = (pointer - centre) / std::max(radius, 1.0f);
    v.y = -v.y;  // screen y grows downwards, the stick's upwards
    float len = v.length();
    return len > 1 ? v / len : v;
}

void JoystickDrag::update(const std::vector<HudItem>& items, const std::vector<Pointer>& pointers,
                          const std::function<bool(int)>& taken) {
    for (const Pointer& p : pointers) {
        if (!p.pressed || grips_.count(p.id) || (taken && taken(p.id))) continue;
        for (const HudItem& item : items) {
            if (item.kind != HudItem::Kind::Joystick || !item.joystick || !item.contains(p.position)) continue;
            grips_[p.id] = {item.joystick, item.centre(), item.radius};
            break;
        }
    }
    // Layout may have moved (a resize): keep each grip on its joystick's current place.
    for (auto& [id, grip] : grips_)
        for (const HudItem& item : items)
            if (item.kind == HudItem::Kind::Joystick && item.joystick == grip.joystick) {
                grip.centre = item.centre();
                grip.radius = item.radius;
            }
    for (auto it = grips_.begin(); it != grips_.end();) {
        Joystick* stick = it->second.joystick.get();
        auto p = std::find_if(pointers.begin(), pointers.end(), [&](const Pointer& q) { return q.id == it->first; });
        bool live = stick && stick->isActiveAndEnabled();
        if (live && p != pointers.end() && p->down) {
            stick->drag(stickValue(p->position, it->second.centre, it->second.radius));
            ++it;
            continue;
        }
        // Reached when the pointer has lifted or left the list, or the joystick is disabled or
        // gone; only one that still exists is told.
        if (stick) stick->release();
        it = grips_.erase(it);
    }
}

void JoystickDrag::releaseAll() {
    for (auto& [id, grip] : grips_)
        if (Joystick* stick = grip.joystick.get()) stick->release();
    grips_.clear();
}

}  // namespace bl
