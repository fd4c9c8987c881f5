/*
 * Turns presses and drags into picks on colour pickers. update first lets new presses grab a
 * picker, then picks for the grips kept from earlier calls and the new ones alike, so a press
 * already picks in the call that grabs.
 */
#include "platform/ui/ColorPickerDrag.h"

#include <algorithm>

#include "platform/ui/ColorPicker.h"

namespace bl {

Vec2 ColorPickerDrag::placeIn(const HudItem& item, Vec2 pointer) {
    // With x 100 and w 200, pointer 150 gives 0.25 and 350 is held at 1; the 1 pixel floor avoids
    // dividing by zero.
    return {std::clamp((pointer.x - item.x) / std::max(item.w, 1.0f), 0.0f, 1.0f),
            std::clamp((pointer.y - item.y) / std::max(item.h, 1.0f), 0.0f, 1.0f)};
}

void ColorPickerDrag::update(const std::vector<HudItem>& items, const std::vector<Pointer>& pointers,
                             const std::function<bool(int)>& taken) {
    for (const Pointer& p : pointers) {
        if (!p.pressed || grips_.count(p.id) || (taken && taken(p.id))) continue;
        // The topmost picker under the pointer: items come in drawing order.
        for (auto it = items.rbegin(); it != items.rend(); ++it)
            if (it->kind == HudItem::Kind::ColorPicker && it->picker && it->contains(p.position)) {
                grips_[p.id] = it->picker;
                break;
            }
    }
    for (auto grip = grips_.begin(); grip != grips_.end();) {
        ColorPicker* picker = grip->second.get();
        auto p = std::find_if(pointers.begin(), pointers.end(), [&](const Pointer& q) { return q.id == grip->first; });
        auto item = std::find_if(items.begin(), items.end(), [&](const HudItem& i) { return i.picker == picker; });
        // The null test matters: a null picker would match an item that has none.
        if (!picker || p == pointers.end() || !p->down || item == items.end()) {
            grip = grips_.erase(grip);
            continue;
        }
        picker->pick(placeIn(*item, p->position));
        ++grip;
    }
}

}  // namespace bl
