#pragma once
// A lake or sea surface: a moving translucent rectangle at its object's height, centred on it.

#include "platform/core/Component.h"
#include "platform/math/Vec.h"

namespace bl {

class Water : public Component {
public:
    Vec2 size{100, 100};  // extent along the object's x and z, times its scale
    Color color{0.12f, 0.38f, 0.52f, 0.72f};  // alpha: how much of the ground below shows through

    template <class T> static void describe(T& t) {
        t.field("size", &Water::size).field("color", &Water::color);
    }
};

}  // namespace bl
