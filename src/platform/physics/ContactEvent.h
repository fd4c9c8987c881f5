#pragma once

#include <cstdint>

#include "platform/math/Vec.h"
#include "platform/physics/ContactSide.h"

namespace bl {

enum class ContactKind : uint8_t { TriggerEntered, TriggerStays, TriggerLeft, CollisionEntered, CollisionLeft };

// A change of contact between two colliders during one step. `a` is the collider created first.
struct ContactEvent {
    ContactKind kind = ContactKind::TriggerEntered;
    ContactSide a, b;
    // Collision entered only: total normal impulse (N s), the strongest point, and the normal
    // there, pointing from b towards a.
    float impulse = 0.0f;
    Vec3 point;
    Vec3 normal;

    bool operator==(const ContactEvent&) const = default;
};

}  // namespace bl
