#pragma once
// Keeping off the roads: the road's pieces are the children of one scene object, each a stretch
// of road around its middle. A dog is dropped beside the bird clear of them, and a bird revived
// after a loss comes back on the verge instead of in the same traffic.

#include "platform/math/Vec.h"

namespace bl {

class GameObject;

class Roadside {
public:
    // From a piece's middle: half a road's width (3.5 m) and the room a car's side needs.
    static constexpr float kClearance = 6;

    static bool onRoad(const GameObject* pieces, Vec3 at);
    // `at` if it is off the road, else the nearest point clear of every piece, searched in rings
    // outwards at the same height: the caller sets it on the ground.
    static Vec3 clearOf(const GameObject* pieces, Vec3 at);
};

}  // namespace bl
