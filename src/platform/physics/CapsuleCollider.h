#pragma once

#include "platform/physics/Collider.h"

namespace bl {

// A capsule along the object's y axis; height includes both caps.
class CapsuleCollider : public Collider {
public:
    float radius = 0.5f;
    float height = 2;

    template <class T> static void describe(T& t) {
        describeBase(t);
        t.field("radius", &CapsuleCollider::radius).field("height", &CapsuleCollider::height);
    }
    ShapeDesc shape() const override { return ShapeDesc::capsule(radius, height); }
};

}  // namespace bl
