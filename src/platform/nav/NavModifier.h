#pragma once

#include "platform/core/Component.h"
#include "platform/math/Vec.h"

namespace bl {

// Marks a box on its object (sized by `size` and the object's scale) as walkable ground of an
// area id, or as not walkable.
class NavModifier : public Component {
public:
    Vec3 size{1, 1, 1};
    int area = 0;
    bool walkable = true;

    template <class T> static void describe(T& t) {
        t.field("size", &NavModifier::size).field("area", &NavModifier::area).field("walkable", &NavModifier::walkable);
    }
};

}  // namespace bl
