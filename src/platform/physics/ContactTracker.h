#pragma once

#include <cstdint>
#include <vector>

#include "platform/physics/ContactEvent.h"
#include "platform/physics/PhysicsId.h"

namespace bl {

// Turns the set of touching collider pairs of each step into entered / stays / left changes.
class ContactTracker {
public:
    // Records that two colliders touch during this step; a pair may be added many times.
    // `normal` points from b towards a.
    void add(ColliderId a, ColliderId b, bool trigger, float impulse, Vec3 point, Vec3 normal);
    // Ends the step: appends one event per changed (or, for triggers, still touching) pair,
    // ordered by the smaller collider id, then the larger. Only the ids of the sides are set.
    void finish(std::vector<ContactEvent>& out);
    // Drops every pair of the collider without any report: it was removed or switched off.
    void forget(ColliderId id);

private:
    struct Pair {
        uint64_t key = 0;  // smaller id in the high half
        bool trigger = false;
        float impulse = 0.0f;
        float strongest = -1.0f;
        Vec3 point, normal;
    };

    static bool before(const Pair& x, const Pair& y);
    static bool same(const Pair& x, const Pair& y) { return x.key == y.key && x.trigger == y.trigger; }
    static ContactEvent event(const Pair& p, ContactKind kind);
    void mergeCurrent();

    std::vector<Pair> current_;
    std::vector<Pair> previous_;
};

}  // namespace bl
