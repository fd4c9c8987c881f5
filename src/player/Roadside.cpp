/*
 * Tests a point against the middles of the road pieces and, if it is too close to one, tries
 * points on growing circles until one is clear.
 */
#include "player/Roadside.h"

#include <cmath>

#include "platform/core/GameObject.h"

namespace bl {

namespace {

constexpr float kRingStep = 2;
constexpr int kRings = 20;
constexpr int kDirections = 16;

}  // namespace

bool Roadside::onRoad(const GameObject* pieces, Vec3 at) {
    if (!pieces) return false;
    for (Transform* piece : pieces->transform().children()) {
        Vec3 off = piece->position() - at;
        // Height is ignored and squares save a root: offsets 3 and 4 give 25 < 36, on the road.
        if (off.x * off.x + off.z * off.z < kClearance * kClearance) return true;
    }
    return false;
}

Vec3 Roadside::clearOf(const GameObject* pieces, Vec3 at) {
    if (!onRoad(pieces, at)) return at;
    for (int ring = 1; ring <= kRings; ++ring) {
        float r = kRingStep * static_cast<float>(ring);
        for (int i = 0; i < kDirections; ++i) {
            float a = 6.2831853f * static_cast<float>(i) / kDirections;
            Vec3 p{at.x + r * std::sin(a), at.y, at.z + r * std::cos(a)};
            if (!onRoad(pieces, p)) return p;
        }
    }
    // Nothing was clear within 40 units, so the caller gets its own point back.
    return at;
}

}  // namespace bl
