#pragma once
// One agent walking on a NavMesh: plans a path, follows its corners with a speed and an
// acceleration, brakes to stop at the end, and turns its heading towards where it goes.
// Made and moved by NavCrowd; a reference stays valid until the crowd removes the agent.
//
// Movement is clamped to the mesh surface (it slides along walls). Agents do not avoid each
// other ahead of time; the crowd only pushes apart agents that actually overlap, so an agent
// is never held short of a free target by its neighbours.

#include "platform/math/Vec.h"

#include <cstdint>
#include <memory>
#include <vector>

class dtNavMeshQuery;
class dtPathCorridor;
class dtQueryFilter;

namespace bl {

class NavMesh;

class NavAgent {
public:
    NavAgent(const NavMesh& mesh, dtNavMeshQuery& query, Vec3 position);
    ~NavAgent();
    NavAgent(const NavAgent&) = delete;
    NavAgent& operator=(const NavAgent&) = delete;

    // Plans from where the agent stands. False, leaving the agent without a path, when there is
    // no mesh near the target or under the agent. An unreachable target gives a partial path to
    // the nearest reachable point.
    bool setDestination(Vec3 target);
    void resetPath();
    bool hasPath() const { return hasPath_; }
    bool pathPartial() const { return hasPath_ && partial_; }
    // The target last asked for.
    Vec3 destination() const { return destination_; }
    // Distance left along the path; 0 without a path.
    float remainingDistance() const;
    // Corners still ahead, the last one being the end of the path.
    const std::vector<Vec3>& corners() const { return corners_; }

    float speed() const { return speed_; }
    void setSpeed(float metresPerSecond);
    // Change of velocity per second; 0 means instant.
    float acceleration() const { return acceleration_; }
    void setAcceleration(float metresPerSecondSquared);
    // Degrees per second the heading turns at most.
    float angularSpeed() const { return angularSpeed_; }
    void setAngularSpeed(float degreesPerSecond);
    // Agents closer than the sum of their radii are pushed apart; 0 takes no part.
    float radius() const { return radius_; }
    void setRadius(float metres);
    // The agent brakes to stop this far before the end of its path.
    float stoppingDistance() const { return stoppingDistance_; }
    void setStoppingDistance(float metres);
    // On: the heading turns towards the velocity. Off: the heading is left alone.
    bool updateRotation() const { return updateRotation_; }
    void setUpdateRotation(bool on) { updateRotation_ = on; }
    // Bit n set: the agent may walk on area id n. Changing it plans the current path again.
    uint32_t areaMask() const { return areaMask_; }
    void setAreaMask(uint32_t mask);
    // A disabled agent keeps its place and its path and does not move until enabled again.
    bool enabled() const { return enabled_; }
    void setEnabled(bool on) { enabled_ = on; }

    Vec3 position() const { return position_; }
    // False while the agent stands where no mesh is (it does not move until warped onto it).
    bool isOnMesh() const { return onMesh_; }
    // Teleports onto the mesh near `position`, dropping the path and the velocity; false, and
    // nothing changes, when there is no mesh within the mesh's query extent.
    bool warp(Vec3 position);
    Vec3 velocity() const { return enabled_ ? velocity_ : Vec3{}; }
    // Taken as is for the next update instead of steering; steering goes on from it afterwards.
    void setVelocity(Vec3 v);
    // Degrees in [0, 360): 0 faces +z, 90 faces +x.
    float heading() const { return heading_; }
    void setHeading(float degrees);

private:
    friend class NavCrowd;

    void step(float dt);
    // Moves along the surface by `offset`, as when pushed by a neighbour.
    void nudge(Vec3 offset);
    bool active() const { return enabled_ && onMesh_; }

    Vec3 desiredVelocity(float dt) const;
    void moveTo(Vec3 target);
    void refreshCorners();
    void turn(float dt);

    const NavMesh& mesh_;
    dtNavMeshQuery& query_;
    std::unique_ptr<dtQueryFilter> filter_;
    std::unique_ptr<dtPathCorridor> corridor_;

    Vec3 position_;
    Vec3 velocity_;
    Vec3 destination_;
    std::vector<Vec3> corners_;
    bool cornersCut_ = false;  // more corners than the buffers hold
    std::vector<float> cornerVerts_;
    std::vector<unsigned char> cornerFlags_;
    std::vector<unsigned int> cornerPolys_;
    float heading_ = 0;
    bool onMesh_ = false;
    bool hasPath_ = false;
    bool partial_ = false;
    bool manualVelocity_ = false;

    float speed_ = 3.5f;
    float acceleration_ = 8.0f;
    float angularSpeed_ = 120.0f;
    float radius_ = 0.5f;
    float stoppingDistance_ = 0.0f;
    bool updateRotation_ = true;
    uint32_t areaMask_ = 0xffffffffu;
    bool enabled_ = true;
};

}  // namespace bl
