/*
 * Describes a sphere built from the current radius at each call, so a changed radius shows in the
 * next description.
 */
#pragma once

#include "platform/physics/Collider.h"

namespace bl {

class SphereCollider : public Collider {
public:
    float radius = 0.5f;

    template <class T> static void describe(T& t) {
        describeBase(t);
        t.field("radius", &SphereCollider::radius);
    }
    ShapeDesc shape() const override { return ShapeDesc::sphere(radius); }
};

}  // namespace bl
