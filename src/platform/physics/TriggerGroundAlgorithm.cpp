#include "platform/physics/TriggerGroundAlgorithm.h"

#include <BulletCollision/BroadphaseCollision/btBroadphaseProxy.h>
#include <BulletCollision/CollisionDispatch/btCollisionConfiguration.h>
#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>
#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>
#include <BulletCollision/CollisionShapes/btTriangleCallback.h>

#include <new>

namespace bl {

namespace {

// The point of triangle abc nearest to p (by the triangle's regions: vertices, edges, face).
btVector3 nearestOnTriangle(const btVector3& p, const btVector3& a, const btVector3& b, const btVector3& c) {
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
    btScalar denom = 1 / (va + vb + vc);
    return a + ab * (vb * denom) + ac * (vc * denom);
}

struct Nearest : btTriangleCallback {
    btVector3 centre;
    btScalar best2;
    btVector3 point;
    bool found = false;
    Nearest(const btVector3& c, btScalar radius) : centre(c), best2(radius * radius) {}
    void processTriangle(btVector3* t, int, int) override {
        btVector3 q = nearestOnTriangle(centre, t[0], t[1], t[2]);
        btScalar d2 = (centre - q).length2();
        if (d2 < best2) {
            best2 = d2;
            point = q;
            found = true;
        }
    }
};

}  // namespace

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
    if (!manifold_) return;
    const btCollisionObjectWrapper* sphereWrap = swapped_ ? b : a;
    const btCollisionObjectWrapper* groundWrap = swapped_ ? a : b;
    out->setPersistentManifold(manifold_);
    // A trigger only asks whether it touches now: no points are kept from earlier steps.
    manifold_->clearManifold();
    auto* sphere = static_cast<const btSphereShape*>(sphereWrap->getCollisionShape());
    auto* ground = static_cast<const btHeightfieldTerrainShape*>(groundWrap->getCollisionShape());
    const btTransform& at = groundWrap->getWorldTransform();
    btScalar radius = sphere->getRadius();
    btVector3 centre = at.invXform(sphereWrap->getWorldTransform().getOrigin());
    Nearest nearest(centre, radius);
    btVector3 reach(radius, radius, radius);
    ground->processAllTriangles(&nearest, centre - reach, centre + reach);
    if (!nearest.found) return;
    btVector3 away = centre - nearest.point;
    btScalar distance = away.length();
    btVector3 normal = distance > SIMD_EPSILON ? away / distance : btVector3(0, 1, 0);
    // The manifold result orders both sides itself; it is given the heightfield as the second.
    out->addContactPoint(at.getBasis() * normal, at(nearest.point), distance - radius);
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
    // A shared manifold means a part of a compound shape: Bullet's own test keeps to it.
    if (sphere->getCollisionObject()->hasContactResponse() || ci.m_manifold)
        return fallback->CreateCollisionAlgorithm(ci, a, b);
    void* memory = ci.m_dispatcher1->allocateCollisionAlgorithm(sizeof(TriggerGroundAlgorithm));
    return new (memory) TriggerGroundAlgorithm(ci, a, b, m_swapped);
}

void TriggerGroundAlgorithm::install(btCollisionDispatcher& dispatcher, btCollisionConfiguration& config,
                                     std::unique_ptr<btCollisionAlgorithmCreateFunc> (&made)[2]) {
    for (int swapped = 0; swapped < 2; ++swapped) {
        int first = swapped ? TERRAIN_SHAPE_PROXYTYPE : SPHERE_SHAPE_PROXYTYPE;
        int second = swapped ? SPHERE_SHAPE_PROXYTYPE : TERRAIN_SHAPE_PROXYTYPE;
        made[swapped] = std::make_unique<CreateFunc>(config.getCollisionAlgorithmCreateFunc(first, second), swapped != 0);
        dispatcher.registerCollisionCreateFunc(first, second, made[swapped].get());
    }
}

}  // namespace bl
