#pragma once
// Bullet's heightfield, opened up for the trigger test that walks its cells itself: the grid's
// size and where a point of the shape's own space falls on it.

#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>

namespace bl {

class GroundShape : public btHeightfieldTerrainShape {
public:
    using btHeightfieldTerrainShape::btHeightfieldTerrainShape;

    int columns() const { return m_heightStickWidth; }
    int rows() const { return m_heightStickLength; }
    // Grid coordinates, in cells, of a point in the shape's own space.
    btScalar column(btScalar x) const { return x / m_localScaling.x() + m_width * btScalar(0.5); }
    btScalar row(btScalar z) const { return z / m_localScaling.z() + m_length * btScalar(0.5); }
    // Each cell is cut along the diagonal from (x, y + 1) to (x + 1, y), as Bullet does by default.
    bool plainCells() const { return !m_flipQuadEdges && !m_useDiamondSubdivision && !m_useZigzagSubdivision; }
};

}  // namespace bl
