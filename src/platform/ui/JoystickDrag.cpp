/*
 * Drags on-screen joysticks with pointers. update hands new presses to grab, brings the grips'
 * centres and radii up to date with the layout, then drags or releases each stick. Grips are keyed
 * by pointer id and last between calls; a new one drags its stick in the same call.
 */
#include "platform/ui/JoystickDrag.h"

#include <algorithm>

#include "platform/ui/Widgets.h"

namespace bl {

// With radius 50, a pointer 30 right of and 40 below the centre gives (0.6, -0.8), 1 long; twice
// as far out gives the same, as only the length is cut.
Vec2 JoystickDrag::stickValue(Vec2 pointer, Vec2 centre, float radius) {
    Vec2 v = (pointer - centre) / std::max(radius, 1.0f);
    v.y = -v.y;  // screen y grows downwards, the stick's upwards
    float len = v.length();
    return len > 1 ? v / len : v;
}

bool JoystickDrag::held(const Joystick* stick) const {
    return std::any_of(grips_.begin(), grips_.end(), [&](const auto& g) { return g.second.joystick.get() == stick; });
}

void JoystickDrag::grab(const std::vector<HudItem>& items, const Pointer& p, float screenWidth) {
    for (const HudItem& item : items) {
        if (item.kind != HudItem::Kind::Joystick || !item.joystick || !item.contains(p.position)) continue;
        grips_[p.id] = {item.joystick, item.centre(), item.radius};
        return;
    }
    // A thumb need not find the stick: in the left part, off every button, it brings the stick.
    bool finger = p.id != 0;
    // At width 1000 the zone ends at x 450; at width 0 a pointer at x 0 or beyond stops here.
    if (!finger || p.position.x >= screenWidth * kThumbZone) return;
    for (const HudItem& item : items)
        if (item.kind == HudItem::Kind::Button && item.touches(p.position)) return;
    for (const HudItem& item : items) {
        // A stick held by another pointer is passed over, so a second finger gets the next one.
        if (item.kind != HudItem::Kind::Joystick || !item.joystick || held(item.joystick.get())) continue;
        item.joystick->holdAt(p.position);
        grips_[p.id] = {item.joystick, p.position, item.radius};
        return;
    }
}

void JoystickDrag::update(const std::vector<HudItem>& items, const std::vector<Pointer>& pointers,
                          const std::function<bool(int)>& taken, float screenWidth) {
    for (const Pointer& p : pointers) {
        if (!p.pressed || grips_.count(p.id) || (taken && taken(p.id))) continue;
        grab(items, p, screenWidth);
    }
    // Layout may have moved (a resize): keep each grip on its joystick's current place.
    for (auto& [id, grip] : grips_)
        for (const HudItem& item : items)
            if (item.kind == HudItem::Kind::Joystick && item.joystick == grip.joystick) {
                // heldAt comes first: for a stick brought to the thumb, the item's centre could
                // move the zero point away from it.
                grip.centre = item.joystick->heldAt().value_or(item.centre());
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
        // Also reached when the stick is disabled during a drag, without waiting for the pointer
        // to lift.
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
