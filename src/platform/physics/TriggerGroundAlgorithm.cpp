/*
 * Tests sphere triggers against heightfield ground with one nearest-point search in place of
 * Bullet's general test. install() registers a CreateFunc for both orders of the pair, and that
 * picks this algorithm or falls back to Bullet's. On each run the sphere's centre is taken into
 * the ground's space, the cells beneath it are searched, and at most one contact point goes into
 * the manifold the algorithm owns.
 */
#include "platform/physics/TriggerGroundAlgorithm.h"

#include <BulletCollision/BroadphaseCollision/btBroadphaseProxy.h>
#include <BulletCollision/CollisionDispatch/btCollisionConfiguration.h>
#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>
#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include <algorithm>
#include <cmath>
#include <new>

#include "platform/physics/GroundShape.h"

namespace bl {

namespace {

// The point of triangle abc nearest to p (by the triangle's regions: vertices, edges, face).
btVector3 nearestOnTriangle(const btVector3& p, const btVector3& a, const btVector3& b, const btVector3& c) {
    // d1 to d6 are the projections of p, seen from a, b and c in turn, on the edges ab and ac.
    // Their signs pick the region. With a (0,0,0), b (1,0,0), c (0,0,1) and p (0.5,1,-1), vc is
    // -1, so the edge ab answers with (0.5,0,0).
    btVector3 ab = b - a, ac = c - a, ap = p - a;
    btScalar d1 = ab.dot(ap), d2 = ac.dot(ap);
    if (d1 <= 0 && d2 <= 0) return a;
    btVector3 bp = p - b;
    btScalar d3 = ab.dot(bp), d4 = ac.dot(bp);
    if (d3 >= 0 && d4 <= d3) return b;
    btScalar vc = d1 * d4 - d3 * d2;
    if (vc <= 0 && d1 >= 0 && d3 <= 0) return a + ab * (d1 / (d1 - d3));
    btVector3 cp = p - c;
    btScalar d5 = ab.dot(cp), d6 = ac.dot(cp);
    if (d6 >= 0 && d5 <= d6) return c;
    btScalar vb = d5 * d2 - d1 * d6;
    if (vb <= 0 && d2 >= 0 && d6 <= 0) return a + ac * (d2 / (d2 - d6));
    btScalar va = d3 * d6 - d5 * d4;
    if (va <= 0 && d4 - d3 >= 0 && d5 - d6 >= 0) return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
    // p projects inside the face here, so va, vb and vc scaled to a sum of 1 are the weights of
    // the corners.
    btScalar denom = 1 / (va + vb + vc);
    return a + ab * (vb * denom) + ac * (vc * denom);
}

// A point of the ground within `radius` of `centre` (in the shape's own space), if any. The cell
// under the centre is tried first: a sensor of a walker on the ground nearly always ends there.
bool touchGround(const GroundShape& ground, const btVector3& centre, btScalar radius, btVector3& point) {
    // Cells lie between samples, so 5 columns make cells 0 to 3. Clamping lets a centre beyond the
    // rim still be measured against the border cells. It needs at least two samples on each axis,
    // or the upper bound falls below 0.
    int lastCell[2] = {ground.columns() - 2, ground.rows() - 2};
    auto cellOf = [&](btScalar at, int axis) {
        return std::clamp(static_cast<int>(std::floor(at)), 0, lastCell[axis]);
    };
    int x0 = cellOf(ground.column(centre.x() - radius), 0), x1 = cellOf(ground.column(centre.x() + radius), 0);
    int y0 = cellOf(ground.row(centre.z() - radius), 1), y1 = cellOf(ground.row(centre.z() + radius), 1);
    btScalar reach2 = radius * radius;
    auto touchCell = [&](int x, int y) {
        btVector3 a, b, c, d;  // (x, y), (x, y + 1), (x + 1, y), (x + 1, y + 1)
        ground.getVertex(x, y, a);
        ground.getVertex(x, y + 1, b);
        ground.getVertex(x + 1, y, c);
        ground.getVertex(x + 1, y + 1, d);
        // The two triangles share the diagonal from b to c. The comparison is strict, so a sphere
        // that just grazes the ground does not touch.
        for (const btVector3& q : {nearestOnTriangle(centre, a, b, c), nearestOnTriangle(centre, c, b, d)})
            if ((centre - q).length2() < reach2) {
                point = q;
                return true;
            }
        return false;
    };
    int cx = cellOf(ground.column(centre.x()), 0), cy = cellOf(ground.row(centre.z()), 1);
    // The first hit ends the search, so the point is within reach but not necessarily the nearest
    // of the whole ground. That is enough for a yes or no answer.
    if (touchCell(cx, cy)) return true;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
            if ((x != cx || y != cy) && touchCell(x, y)) return true;
    return false;
}

}  // namespace

// The manifold always holds the sphere first and the ground second, whichever order the pair came
// in.
TriggerGroundAlgorithm::TriggerGroundAlgorithm(const btCollisionAlgorithmConstructionInfo& ci,
                                               const btCollisionObjectWrapper* a,
                                               const btCollisionObjectWrapper* b, bool swapped)
    : btActivatingCollisionAlgorithm(ci, a, b), swapped_(swapped) {
    const btCollisionObjectWrapper* sphere = swapped ? b : a;
    const btCollisionObjectWrapper* ground = swapped ? a : b;
    manifold_ = m_dispatcher->getNewManifold(sphere->getCollisionObject(), ground->getCollisionObject());
}

TriggerGroundAlgorithm::~TriggerGroundAlgorithm() {
    if (manifold_) m_dispatcher->releaseManifold(manifold_);
}

void TriggerGroundAlgorithm::processCollision(const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b,
                                              const btDispatcherInfo&, btManifoldResult* out) {
    // Bullet's dispatcher can return no manifold when its pool is exhausted; the pair then reports
    // nothing.
    if (!manifold_) return;
    const btCollisionObjectWrapper* sphereWrap = swapped_ ? b : a;
    const btCollisionObjectWrapper* groundWrap = swapped_ ? a : b;
    out->setPersistentManifold(manifold_);
    // A trigger only asks whether it touches now: no points are kept from earlier steps.
    manifold_->clearManifold();
    auto* sphere = static_cast<const btSphereShape*>(sphereWrap->getCollisionShape());
    auto* ground = static_cast<const GroundShape*>(groundWrap->getCollisionShape());
    const btTransform& at = groundWrap->getWorldTransform();
    btScalar radius = sphere->getRadius();
    // In the ground's own space its pose drops out of the triangle tests; the normal and point are
    // turned back to world space at the end.
    btVector3 centre = at.invXform(sphereWrap->getWorldTransform().getOrigin());
    btVector3 point;
    if (!touchGround(*ground, centre, radius, point)) return;
    btVector3 away = centre - point;
    btScalar distance = away.length();
    // A centre lying on the surface gives no direction, so up stands in and the division by zero
    // is avoided. The reported distance is negative for an overlap: radius 0.5 with the centre 0.3
    // away gives -0.2.
    btVector3 normal = distance > SIMD_EPSILON ? away / distance : btVector3(0, 1, 0);
    // The manifold result orders both sides itself; it is given the heightfield as the second.
    out->addContactPoint(at.getBasis() * normal, at(point), distance - radius);
}

void TriggerGroundAlgorithm::getAllContactManifolds(btManifoldArray& manifolds) {
    if (manifold_) manifolds.push_back(manifold_);
}

TriggerGroundAlgorithm::CreateFunc::CreateFunc(btCollisionAlgorithmCreateFunc* fallbackFunc, bool swapped)
    : fallback(fallbackFunc) {
    m_swapped = swapped;
}

btCollisionAlgorithm* TriggerGroundAlgorithm::CreateFunc::CreateCollisionAlgorithm(
    btCollisionAlgorithmConstructionInfo& ci, const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b) {
    const btCollisionObjectWrapper* sphere = m_swapped ? b : a;
    // The cast is unchecked, so each terrain-type shape in this dispatcher must be a GroundShape.
    const auto* ground = static_cast<const GroundShape*>((m_swapped ? a : b)->getCollisionShape());
    // A shared manifold means a part of a compound shape: Bullet's own test keeps to it.
    if (sphere->getCollisionObject()->hasContactResponse() || ci.m_manifold || !ground->plainCells())
        return fallback->CreateCollisionAlgorithm(ci, a, b);
    // Bullet destroys algorithms in place and returns their memory to the dispatcher, so it has to
    // come from there and not from plain new.
    void* memory = ci.m_dispatcher1->allocateCollisionAlgorithm(sizeof(TriggerGroundAlgorithm));
    return new (memory) TriggerGroundAlgorithm(ci, a, b, m_swapped);
}

// The dispatcher keeps raw pointers to the entries of `made`, and these point to create functions
// owned by `config`. Both must therefore outlive the dispatcher's use of them.
void TriggerGroundAlgorithm::install(btCollisionDispatcher& dispatcher, btCollisionConfiguration& config,
                                     std::unique_ptr<btCollisionAlgorithmCreateFunc> (&made)[2]) {
    // Bullet looks algorithms up by the ordered pair of shape types, so sphere-terrain and
    // terrain-sphere each need an entry.
    for (int swapped = 0; swapped < 2; ++swapped) {
        int first = swapped ? TERRAIN_SHAPE_PROXYTYPE : SPHERE_SHAPE_PROXYTYPE;
        int second = swapped ? SPHERE_SHAPE_PROXYTYPE : TERRAIN_SHAPE_PROXYTYPE;
        made[swapped] = std::make_unique<CreateFunc>(config.getCollisionAlgorithmCreateFunc(first, second), swapped != 0);
        dispatcher.registerCollisionCreateFunc(first, second, made[swapped].get());
    }
}

}  // namespace bl
