#pragma once
// Keeps the camera behind and above the bird, easing after it rather than sticking to it. On
// foot it looks along the bird's heading; in flight it stays behind the bird's path and tilts a
// little with a dive, but not with a climb, so the horizon stays in view. It never goes below
// the ground, pulls in past trees and hills between it and the bird, and while the game is
// paused it stands still.

#include "platform/core/Component.h"
#include "platform/math/Quat.h"

namespace bl {

class Rigidbody;
class Terrain;

class FollowCamera : public Component {
public:
    Ref<Transform> target;       // empty: the first active object tagged "Player"
    float distance = 7;          // behind the target
    float height = 2.6f;         // above the target
    float lookAhead = 2.5f;      // the camera aims this far ahead of the target
    float lookHeight = 0.8f;     // and this far above it
    float smoothing = 0.18f;     // seconds to close most of the gap; 0 sticks to the target
    float flightPitch = 0.35f;   // share of the bird's pitch the camera follows in flight
    float maxPitch = 20;         // degrees: the most it tilts down with a dive
    float maxClimbPitch = 0;     // degrees: the most it tilts up with a climb
    float flyHeight = 2.0f;      // above the ground the target counts as flying
    float groundClearance = 1.0f;

    template <class T> static void describe(T& t) {
        t.field("target", &FollowCamera::target)
            .field("distance", &FollowCamera::distance)
            .field("height", &FollowCamera::height)
            .field("lookAhead", &FollowCamera::lookAhead)
            .field("lookHeight", &FollowCamera::lookHeight)
            .field("smoothing", &FollowCamera::smoothing)
            .field("flightPitch", &FollowCamera::flightPitch)
            .field("maxPitch", &FollowCamera::maxPitch)
            .field("maxClimbPitch", &FollowCamera::maxClimbPitch)
            .field("flyHeight", &FollowCamera::flyHeight)
            .field("groundClearance", &FollowCamera::groundClearance);
    }

    // Where the camera wants to be and the point it looks at.
    struct Frame {
        Vec3 position;
        Vec3 lookAt;
    };
    // The frame for a target at `position` facing `forward`; `heading` is the level direction
    // the camera keeps behind (the last one when the target faces straight up or down).
    Frame desiredFrame(Vec3 position, Vec3 forward, Vec3 heading, bool flying) const;
    // `forward` flattened onto the ground plane, or `previous` when it points nearly straight
    // up or down.
    static Vec3 levelHeading(Vec3 forward, Vec3 previous);
    // How much of the remaining gap to close in `dt` seconds: frame-rate independent easing.
    static float easing(float dt, float smoothing);
    // `p` lifted to at least `clearance` above `ground`.
    static Vec3 aboveGround(Vec3 p, float ground, float clearance);

    void start() override;
    void lateUpdate() override;

private:
    float groundAt(Vec3 p) const;
    Frame clear(Frame f) const;
    // `f` pulled in towards its look-at point where something solid stands between them.
    Frame unblocked(Frame f) const;

    Ref<Terrain> terrain_;
    Ref<Rigidbody> targetBody_;
    Vec3 heading_ = Vec3::forward();
    Vec3 lastTarget_;
    Frame current_;
    bool placed_ = false;
};

}  // namespace bl
