#pragma once
// Ids handed out by the physics world. They are never reused, so a stale id finds nothing, and
// their order is the order of creation, which fixes the order of contact events.

#include <compare>
#include <cstdint>

namespace bl {

template <class Tag>
struct PhysicsId {
    uint32_t value = 0;

    constexpr explicit operator bool() const { return value != 0; }
    constexpr auto operator<=>(const PhysicsId&) const = default;
};

using BodyId = PhysicsId<struct BodyIdTag>;
using ColliderId = PhysicsId<struct ColliderIdTag>;
using WheelId = PhysicsId<struct WheelIdTag>;

}  // namespace bl
