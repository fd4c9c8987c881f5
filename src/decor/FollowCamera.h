#pragma once
// Keeps the camera behind and above the bird, easing after it rather than sticking to it. On
// foot it looks along the bird's heading; in flight it stays behind the bird's path and tilts
// only a share of a climb or dive, and looks further down the higher the bird flies, within
// limits that keep the horizon in the picture; near the end of the drawn ground (the terrain and
// its outskirts), with nothing beyond, it looks down further still, so some ground stays in view.
// It swings round the bird at a bounded rate, so a loop's turn over the top is a sweep, not a
// jump. It never goes below the ground, pulls in past trees, walls, hills and cars between it and
// the bird (not past animals, which move), and while the game is paused it stands still. The
// player's camera distance setting scales its distance and height.

#include "platform/core/Component.h"
#include "platform/math/Quat.h"

namespace bl {

class Collider;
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
    float flightPitch = 0.35f;   // share of the bird's climb or dive the view follows in flight
    float maxPitch = 22;         // degrees: the most the view looks down in flight
    float maxClimbPitch = 12;    // degrees: the most it looks up in flight
    float groundSight = 250;     // in flight it looks down at least at the ground this far ahead
    float turnRate = 120;        // degrees a second it swings round the bird at most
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
            .field("groundSight", &FollowCamera::groundSight)
            .field("turnRate", &FollowCamera::turnRate)
            .field("flyHeight", &FollowCamera::flyHeight)
            .field("groundClearance", &FollowCamera::groundClearance);
    }

    // Where the camera wants to be and the point it looks at.
    struct Frame {
        Vec3 position;
        Vec3 lookAt;
    };
    // The frame for a target at `position` with the camera behind it along the level `heading`,
    // the whole rig turned about the target by `tilt` radians (up positive, down negative).
    Frame desiredFrame(Vec3 position, Vec3 heading, float tilt) const;
    // The rig's tilt in flight along a path whose direction rises by `climb` (its sine; negative
    // in a dive), `altitude` above the ground: the view looks down by the rig's own angle, less
    // `flightPitch` of the climb, plus the angle to the ground `groundSight` ahead, within
    // `maxClimbPitch` up and `maxPitch` down. Where the ground ends `groundAhead` in front of
    // the camera, it looks down enough to keep that end in the lower part of the picture.
    float flightTilt(float climb, float altitude, float groundAhead = kNoEdge) const;
    static constexpr float kNoEdge = 1e9f;
    // The angle the view of an untilted rig looks down at its aim.
    float rigDrop() const;
    // `forward` flattened onto the ground plane, or `previous` when it points nearly straight
    // up or down.
    static Vec3 levelHeading(Vec3 forward, Vec3 previous);
    // The level direction `from` turned towards `to` by at most `maxAngle` radians; exactly
    // opposite, it turns clockwise seen from above.
    static Vec3 turnToward(Vec3 from, Vec3 to, float maxAngle);
    // Level distance from `p` along `heading` to the edge of the terrain's square, 0 outside it.
    static float edgeAhead(Vec3 p, Vec3 heading, Vec3 centre, float size);
    // How much of the remaining gap to close in `dt` seconds: frame-rate independent easing.
    static float easing(float dt, float smoothing);
    // Whether a collider belongs to a car (tagged "car" or "Auto", or its body is), which the
    // camera keeps in front of like a wall.
    static bool isCar(const Collider& c);
    // `p` lifted to at least `clearance` above `ground`.
    static Vec3 aboveGround(Vec3 p, float ground, float clearance);

    void start() override;
    void lateUpdate() override;

private:
    float groundAt(Vec3 p) const;
    // flightTilt() for the bird at `position`, with the terrain's edge ahead of the camera.
    float tiltOver(Vec3 position, float climb, float altitude) const;
    // `f` with its camera and its aim above the ground.
    Frame clear(Frame f) const;
    // `f`'s camera pulled in towards `eye`, a point on the bird, where something solid that
    // stays put (a collider with no rigid body) stands between them.
    Frame unblocked(Frame f, Vec3 eye) const;

    float zoom_ = 1;  // the player's camera distance setting: distance and height scale by it
    Ref<Terrain> terrain_;
    Ref<Rigidbody> targetBody_;
    float halfFov_ = 30;  // degrees, of this object's CameraView
    Vec3 heading_ = Vec3::forward();
    Vec3 lastTarget_;
    Frame current_;
    bool placed_ = false;
};

}  // namespace bl
