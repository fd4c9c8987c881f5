#pragma once
// Contact of a sphere trigger with our heightfields (GroundShape): one point of the surface
// within the radius while the sphere reaches into the ground, found by walking the cells under
// it and stopping at the first. A trigger only asks whether it touches, so this stands in for
// Bullet's general test against every triangle, which costs several times more; solid spheres
// keep Bullet's own.

#include <BulletCollision/CollisionDispatch/btActivatingCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCollisionCreateFunc.h>

#include <memory>

class btCollisionDispatcher;
class btCollisionConfiguration;

namespace bl {

class TriggerGroundAlgorithm : public btActivatingCollisionAlgorithm {
public:
    TriggerGroundAlgorithm(const btCollisionAlgorithmConstructionInfo& ci, const btCollisionObjectWrapper* a,
                           const btCollisionObjectWrapper* b, bool swapped);
    ~TriggerGroundAlgorithm() override;

    void processCollision(const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b,
                          const btDispatcherInfo& info, btManifoldResult* out) override;
    btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                   btManifoldResult*) override {
        return 1;
    }
    void getAllContactManifolds(btManifoldArray& manifolds) override;

    // Makes this test for trigger spheres, and the one it replaces for everything else.
    struct CreateFunc : btCollisionAlgorithmCreateFunc {
        explicit CreateFunc(btCollisionAlgorithmCreateFunc* fallback, bool swapped);
        btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& ci,
                                                       const btCollisionObjectWrapper* a,
                                                       const btCollisionObjectWrapper* b) override;
        btCollisionAlgorithmCreateFunc* fallback;
    };
    // Puts the test in place for sphere-and-heightfield pairs, both ways round; `made` keeps
    // what the dispatcher then uses.
    static void install(btCollisionDispatcher& dispatcher, btCollisionConfiguration& config,
                        std::unique_ptr<btCollisionAlgorithmCreateFunc> (&made)[2]);

private:
    btPersistentManifold* manifold_ = nullptr;
    bool swapped_;  // the heightfield is the first object
};

}  // namespace bl
