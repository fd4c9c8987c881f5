#include "platform/ui/FocusNavigator.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"

namespace bl {

bool FocusNavigator::choosing(const std::vector<HudItem>& items, bool still) {
    if (still) return true;
    for (const HudItem& item : items)
        if (item.kind == HudItem::Kind::Joystick && !item.covered) return false;
    return true;
}

bool FocusNavigator::canTakeFocus(const HudItem& item) {
    return item.kind == HudItem::Kind::Button && item.interactable && !item.covered && item.button.get() &&
           item.w > 0 && item.h > 0;
}

int FocusNavigator::indexOf(const std::vector<HudItem>& items) const {
    const Button* focused = focus_.get();
    if (!focused) return -1;
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i].button.get() == focused && canTakeFocus(items[i])) return static_cast<int>(i);
    return -1;
}

int FocusNavigator::update(std::vector<HudItem>& items, const std::vector<std::string>& preferred) {
    int at = indexOf(items);
    for (size_t p = 0; at < 0 && p < preferred.size(); ++p)
        for (size_t i = 0; i < items.size(); ++i)
            if (canTakeFocus(items[i]) && items[i].object && items[i].object->name() == preferred[p]) {
                at = static_cast<int>(i);
                break;
            }
    if (at < 0) {
        // The screen on top begins after the last panel that catches the pointer.
        size_t top = 0;
        for (size_t i = 0; i < items.size(); ++i)
            if (items[i].kind == HudItem::Kind::Panel && items[i].catchesPointer) top = i;
        for (size_t from : {top, size_t{0}})
            for (size_t i = from; at < 0 && i < items.size(); ++i)
                if (canTakeFocus(items[i])) at = static_cast<int>(i);
    }
    if (at < 0) {
        focus_ = {};
        return -1;
    }
    focus_ = items[at].button;
    items[at].focused = true;
    return at;
}

bool FocusNavigator::move(Direction direction, const std::vector<HudItem>& items) {
    int at = indexOf(items);
    if (at < 0) return false;
    Vec2 from = items[at].centre();
    Vec2 way = direction == Direction::Up     ? Vec2{0, -1}
               : direction == Direction::Down ? Vec2{0, 1}
               : direction == Direction::Left ? Vec2{-1, 0}
                                              : Vec2{1, 0};
    int best = -1;
    float bestScore = std::numeric_limits<float>::max();
    for (size_t i = 0; i < items.size(); ++i) {
        if (static_cast<int>(i) == at || !canTakeFocus(items[i])) continue;
        const HudItem& it = items[i];
        Vec2 d = it.centre() - from;
        float along = d.x * way.x + d.y * way.y;
        // Sideways, a wide button counts from its nearest edge: a toggle under a "+" is below it.
        float across = way.x != 0 ? std::max({it.y - from.y, from.y - (it.y + it.h), 0.0f})
                                  : std::max({it.x - from.x, from.x - (it.x + it.w), 0.0f});
        // Only what lies more that way than off to the side: left of a "+" is its "-", not
        // the tab above both.
        if (along < 1 || across > along) continue;
        // A button straight ahead beats a nearer one far off to the side: rows and columns hold.
        float score = along + 2 * across;
        if (score < bestScore) {
            bestScore = score;
            best = static_cast<int>(i);
        }
    }
    if (best < 0) return false;
    focus_ = items[best].button;
    return true;
}

}  // namespace bl
