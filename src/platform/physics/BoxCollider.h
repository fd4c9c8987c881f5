/*
 * Gives a collider the shape of a box whose size holds full edge lengths, not half extents.
 */
#pragma once

#include "platform/physics/Collider.h"

namespace bl {

class BoxCollider : public Collider {
public:
    Vec3 size{1, 1, 1};

    template <class T> static void describe(T& t) {
        describeBase(t);
        t.field("size", &BoxCollider::size);
    }
    ShapeDesc shape() const override { return ShapeDesc::box(size); }
};

}  // namespace bl
