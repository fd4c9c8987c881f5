#pragma once

#include "platform/physics/Collider.h"

namespace bl {

// The ground of the Terrain on the same object; never part of a body.
class TerrainCollider : public Collider {
public:
    template <class T> static void describe(T& t) { describeBase(t); }
    ShapeDesc shape() const override;
    Vec3 shapeOrigin() const override;
    uint64_t shapeRevision() const override;
};

}  // namespace bl
