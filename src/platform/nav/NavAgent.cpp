/*
 * Plans a route as a corridor of polygons and walks it one time step at a time. setDestination
 * fills the corridor, refreshCorners turns it into the points still ahead, and step steers for the
 * first of them, moves through the corridor, then measures the velocity it really got and turns
 * the heading. position_ is copied back from the corridor after a move, so the two agree. Planning
 * and moving share one filter, which is rewritten in place when the area mask changes.
 */
#include "platform/nav/NavAgent.h"

#include "platform/nav/NavMesh.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <DetourPathCorridor.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <type_traits>

namespace bl {

namespace {

// cornerPolys_ is declared as plain unsigned int in the header and handed to Detour as dtPolyRef,
// so the two types must match.
static_assert(std::is_same_v<dtPolyRef, unsigned int>, "Detour must use 32-bit polygon references");

// Shared by the corridor and the planning buffer. A longer route comes back cut short of the
// target's polygon, which setDestination marks as partial.
constexpr int kMaxPath = 1024;
constexpr int kMaxCorners = 256;
// Closer than this to the end of the path (after the stopping distance) counts as there.
constexpr float kArrived = 1e-3f;

Vec3 toVec(const float* p) { return {p[0], p[1], p[2]}; }

Vec3 moveTowards(Vec3 from, Vec3 to, float maxDelta) {
    Vec3 d = to - from;
    float len = d.length();
    if (len <= maxDelta || len < 1e-9f) return to;
    return from + d * (maxDelta / len);
}

float wrapDegrees(float d) {
    d = std::fmod(d, 360.0f);
    return d < 0 ? d + 360.0f : d;
}

}  // namespace

NavAgent::NavAgent(const NavMesh& mesh, dtNavMeshQuery& query, Vec3 position)
    : mesh_(mesh), query_(query), filter_(std::make_unique<dtQueryFilter>()),
      corridor_(std::make_unique<dtPathCorridor>()), position_(position),
      cornerVerts_(kMaxCorners * 3), cornerFlags_(kMaxCorners), cornerPolys_(kMaxCorners) {
    // The filter must be ready before warp searches with it. If warp finds no mesh, the agent
    // keeps the given position with onMesh_ false.
    mesh_.setupFilter(*filter_, areaMask_);
    if (!corridor_->init(kMaxPath)) throw std::runtime_error("NavAgent: out of memory for the path corridor");
    warp(position);
}

NavAgent::~NavAgent() = default;

bool NavAgent::warp(Vec3 position) {
    const Vec3 e = mesh_.settings().queryExtent;
    const float center[3] = {position.x, position.y, position.z};
    const float half[3] = {e.x, e.y, e.z};
    dtPolyRef ref = 0;
    float nearest[3];
    // Finding no polygon is still a success status with ref 0, hence both tests.
    if (dtStatusFailed(query_.findNearestPoly(center, half, filter_.get(), &ref, nearest)) || !ref)
        return false;
    corridor_->reset(ref, nearest);
    position_ = toVec(nearest);
    onMesh_ = true;
    velocity_ = {};
    manualVelocity_ = false;
    hasPath_ = partial_ = false;
    corners_.clear();
    return true;
}

bool NavAgent::setDestination(Vec3 target) {
    // Stored before the checks, so destination() reports the request even when planning fails.
    destination_ = target;
    if (!onMesh_) {
        resetPath();
        return false;
    }
    const Vec3 e = mesh_.settings().queryExtent;
    const float targetIn[3] = {target.x, target.y, target.z};
    const float half[3] = {e.x, e.y, e.z};
    dtPolyRef endRef = 0;
    float end[3];
    query_.findNearestPoly(targetIn, half, filter_.get(), &endRef, end);
    if (!endRef) {
        resetPath();
        return false;
    }
    const float start[3] = {position_.x, position_.y, position_.z};
    std::vector<dtPolyRef> polys(kMaxPath);
    int count = 0;
    const dtStatus status = query_.findPath(corridor_->getFirstPoly(), endRef, start, end, filter_.get(),
                                            polys.data(), &count, kMaxPath);
    if (dtStatusFailed(status) || count == 0) {
        resetPath();
        return false;
    }
    partial_ = dtStatusDetail(status, DT_PARTIAL_RESULT) || polys[count - 1] != endRef;
    // The target is out of reach, so the path ends at the point of the last polygon closest to it.
    if (partial_) query_.closestPointOnPoly(polys[count - 1], targetIn, end, nullptr);
    corridor_->setCorridor(end, polys.data(), count);
    hasPath_ = true;
    refreshCorners();
    return true;
}

// Leaves velocity_ alone, so a moving agent brakes at its acceleration over the next steps; with
// acceleration 0 it stops at the next one.
void NavAgent::resetPath() {
    hasPath_ = partial_ = false;
    corners_.clear();
    if (onMesh_) {
        const float pos[3] = {position_.x, position_.y, position_.z};
        corridor_->reset(corridor_->getFirstPoly(), pos);
    }
}

float NavAgent::remainingDistance() const {
    if (!hasPath_ || corners_.empty()) return 0;
    float d = distance(position_, corners_.front());
    for (size_t i = 1; i < corners_.size(); ++i) d += distance(corners_[i - 1], corners_[i]);
    // Past the last buffered corner a straight line to the target stands in for the rest, so the
    // sum is a lower bound.
    if (cornersCut_) d += distance(corners_.back(), toVec(corridor_->getTarget()));
    return d;
}

void NavAgent::setSpeed(float v) { speed_ = std::max(0.0f, v); }
void NavAgent::setAcceleration(float a) { acceleration_ = std::max(0.0f, a); }
void NavAgent::setAngularSpeed(float d) { angularSpeed_ = std::max(0.0f, d); }
void NavAgent::setRadius(float r) { radius_ = std::max(0.0f, r); }
void NavAgent::setStoppingDistance(float d) { stoppingDistance_ = std::max(0.0f, d); }
void NavAgent::setHeading(float degrees) { heading_ = wrapDegrees(degrees); }

void NavAgent::setAreaMask(uint32_t mask) {
    areaMask_ = mask;
    mesh_.setupFilter(*filter_, mask);
    if (hasPath_) setDestination(destination_);
}

void NavAgent::setVelocity(Vec3 v) {
    velocity_ = v;
    manualVelocity_ = true;
}

Vec3 NavAgent::desiredVelocity(float dt) const {
    if (!hasPath_ || corners_.empty()) return {};
    const float brakeDistance = remainingDistance() - stoppingDistance_;
    if (brakeDistance <= kArrived) return {};
    // The speed is capped three ways: the set speed, what would cover the rest in one step, and
    // sqrt(2 * a * d). With acceleration 8 and 0.25 left the last gives 2.
    float s = std::min(speed_, brakeDistance / dt);
    // The fastest speed from which the agent can still stop in time.
    if (acceleration_ > 0) s = std::min(s, std::sqrt(2.0f * acceleration_ * brakeDistance));
    return (corners_.front() - position_).normalized() * s;
}

void NavAgent::step(float dt) {
    if (!active() || dt <= 0) return;
    const Vec3 before = position_;
    Vec3 v;
    if (manualVelocity_) {
        v = velocity_;
        manualVelocity_ = false;
    } else {
        const Vec3 want = desiredVelocity(dt);
        v = acceleration_ > 0 ? moveTowards(velocity_, want, acceleration_ * dt) : want;
        // Braking is not exact in whole steps: never step past the end of the path.
        if (hasPath_ && corners_.size() == 1) {
            const Vec3 toEnd = corners_.front() - position_;
            if ((v * dt).length() > toEnd.length()) v = toEnd / dt;
        }
    }
    moveTo(position_ + v * dt);
    // Measured from the real move, so an agent stopped by a wall loses its speed instead of
    // storing it up.
    velocity_ = (position_ - before) / dt;
    refreshCorners();
    if (hasPath_ && corners_.empty()) velocity_ = {};
    turn(dt);
}

void NavAgent::nudge(Vec3 offset) {
    moveTo(position_ + offset);
    refreshCorners();
}

void NavAgent::moveTo(Vec3 target) {
    const float npos[3] = {target.x, target.y, target.z};
    corridor_->movePosition(npos, &query_, filter_.get());
    position_ = toVec(corridor_->getPos());
    // Without a path the corridor would collect every polygon walked through.
    if (!hasPath_) corridor_->reset(corridor_->getFirstPoly(), corridor_->getPos());
}

void NavAgent::refreshCorners() {
    corners_.clear();
    cornersCut_ = false;
    if (!hasPath_) return;
    const int n = corridor_->findCorners(cornerVerts_.data(), cornerFlags_.data(), cornerPolys_.data(),
                                         kMaxCorners, &query_, filter_.get());
    for (int i = 0; i < n; ++i) corners_.push_back(toVec(&cornerVerts_[i * 3]));
    cornersCut_ = n == kMaxCorners;
}

void NavAgent::turn(float dt) {
    if (!updateRotation_) return;
    // Below 0.001 m/s along the ground the direction means little, so the heading holds.
    if (velocity_.x * velocity_.x + velocity_.z * velocity_.z < 1e-6f) return;
    const float target = std::atan2(velocity_.x, velocity_.z) * kRadToDeg;
    // remainder picks the shorter way round: from 350 to 10 it gives 20, not -340. At 120 degrees
    // per second and dt 0.05 the turn is held to 6, ending at 356.
    const float delta = std::remainder(target - heading_, 360.0f);
    const float maxTurn = angularSpeed_ * dt;
    heading_ = wrapDegrees(heading_ + std::clamp(delta, -maxTurn, maxTurn));
}

}  // namespace bl
