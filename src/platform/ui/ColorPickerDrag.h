#pragma once
// Lets pointers drag on the colour pickers: a mouse button or finger that goes down inside a
// picker picks under it and keeps picking as it moves, until lifted (outside the rect the
// nearest edge counts).

#include <functional>
#include <map>
#include <vector>

#include "platform/input/DeviceInput.h"
#include "platform/view/HudItem.h"

namespace bl {

class ColorPickerDrag {
public:
    // Applies this frame's pointers to the pickers among `items`. A pointer that `taken` says
    // belongs to something else (a button) never grabs a picker.
    void update(const std::vector<HudItem>& items, const std::vector<Pointer>& pointers,
                const std::function<bool(int pointerId)>& taken = {});
    void releaseAll() { grips_.clear(); }

    // Where `pointer` falls across `item`'s rect, (0, 0) top left, held inside it.
    static Vec2 placeIn(const HudItem& item, Vec2 pointer);

private:
    std::map<int, Ref<ColorPicker>> grips_;
};

}  // namespace bl
