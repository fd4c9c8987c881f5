#pragma once
// An object that walks the scene's navigation mesh to a destination. Its transform follows the
// agent each frame; game code that moves the transform by hand warps the agent there.

#include <cstdint>

#include "platform/core/Component.h"
#include "platform/math/Vec.h"

namespace bl {

class NavAgent;

class NavMeshAgent : public Component {
public:
    float speed = 3.5f;
    float acceleration = 8;
    float angularSpeed = 120;
    float stoppingDistance = 0;
    float radius = 0.5f;
    float baseOffset = 0;       // height of the object above the mesh
    bool updateRotation = true;
    int areaMask = -1;

    template <class T> static void describe(T& t) {
        t.field("speed", &NavMeshAgent::speed)
            .field("acceleration", &NavMeshAgent::acceleration)
            .field("angularSpeed", &NavMeshAgent::angularSpeed)
            .field("stoppingDistance", &NavMeshAgent::stoppingDistance)
            .field("radius", &NavMeshAgent::radius)
            .field("baseOffset", &NavMeshAgent::baseOffset)
            .field("updateRotation", &NavMeshAgent::updateRotation)
            .field("areaMask", &NavMeshAgent::areaMask)
            .template property<float>("remainingDistance", [](const NavMeshAgent& a) { return a.remainingDistance(); });
    }

    // False when there is no mesh near the target or under the agent.
    bool setDestination(Vec3 target);
    void resetPath();
    bool hasPath() const;
    float remainingDistance() const;
    Vec3 velocity() const;
    void setVelocity(Vec3 v);
    bool isOnNavMesh() const;
    bool warp(Vec3 position);

    void onEnable() override;
    void onDisable() override;

private:
    friend class NavSystem;
    NavAgent* agent_ = nullptr;
    Vec3 written_;
    bool hasWritten_ = false;
};

}  // namespace bl
