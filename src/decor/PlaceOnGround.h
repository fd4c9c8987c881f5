#pragma once
// Sets the children of its object down on the terrain before the first frame, so one scenery
// layout fits any ground: each child's own height becomes its height above the ground under it.
// Children whose ground lies below `hideBelow` (in a lake) are switched off.

#include "platform/core/Component.h"

namespace bl {

class PlaceOnGround : public Component {
public:
    float hideBelow = -1000;  // world height

    template <class T> static void describe(T& t) { t.field("hideBelow", &PlaceOnGround::hideBelow); }

    void start() override;
};

}  // namespace bl
