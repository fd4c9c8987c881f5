/*
 * Turns the Terrain on the same object into a square heightfield, looking it up again on each
 * call.
 */
#include "platform/physics/TerrainCollider.h"

#include "platform/core/GameObject.h"
#include "platform/terrain/Terrain.h"

namespace bl {

ShapeDesc TerrainCollider::shape() const {
    const Terrain* t = getComponent<Terrain>();
    // Without a Terrain the shape is still valid: a 1 cm box.
    if (!t) return ShapeDesc::box({0.01f, 0.01f, 0.01f});
    return ShapeDesc::heightfield(t->resolution, t->resolution, t->cellSize(), t->samples());
}

Vec3 TerrainCollider::shapeOrigin() const {
    const Terrain* t = getComponent<Terrain>();
    // Sample (0, 0) is a corner, so half the size is taken off: size 100 gives (-50, 0, -50).
    return t ? Vec3{-t->size / 2, 0, -t->size / 2} : Vec3{};
}

uint64_t TerrainCollider::shapeRevision() const {
    const Terrain* t = getComponent<Terrain>();
    return t ? t->revision() : 0;
}

}  // namespace bl
