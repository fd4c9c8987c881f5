#pragma once
// A physics world with helpers to build the small scenes of the physics tests.

#include <gtest/gtest.h>

#include <vector>

#include "platform/physics/PhysicsWorld.h"

namespace bl::test {

constexpr float kStep = 0.02f;

class PhysicsTestWorld : public ::testing::Test {
public:
    struct Recorded {
        int step;
        ContactEvent event;
    };

protected:
    PhysicsWorld world;
    std::vector<Recorded> events;  // every event so far, with the step it came from
    int steps = 0;

    void run(int count) {
        for (int i = 0; i < count; ++i) {
            world.step(kStep);
            for (const ContactEvent& e : world.contactEvents()) events.push_back({steps, e});
            ++steps;
        }
    }

    // A 40 x 1 x 40 box whose top is at `top`.
    ColliderId addGround(float top = 0.0f, int layer = 0) {
        ColliderDesc d;
        d.shape = ShapeDesc::box({40, 1, 40});
        d.layer = layer;
        d.tag = "ground";
        return world.addStaticCollider(d, {{0, top - 0.5f, 0}, {}});
    }

    ColliderId addStaticTrigger(Vec3 position, Vec3 size, int layer = 0) {
        ColliderDesc d;
        d.shape = ShapeDesc::box(size);
        d.isTrigger = true;
        d.layer = layer;
        d.tag = "zone";
        return world.addStaticCollider(d, {position, {}});
    }

    // A dynamic body with one sphere collider.
    BodyId addBall(Vec3 position, ColliderId* collider = nullptr, int layer = 0, float mass = 1.0f) {
        BodyDesc b;
        b.pose.position = position;
        b.mass = mass;
        BodyId id = world.addBody(b);
        ColliderDesc d;
        d.shape = ShapeDesc::sphere(0.5f);
        d.layer = layer;
        d.tag = "ball";
        ColliderId c = world.addCollider(d, id);
        if (collider) *collider = c;
        return id;
    }

    // Events between these two colliders, in either order.
    std::vector<Recorded> between(ColliderId x, ColliderId y) const {
        std::vector<Recorded> out;
        for (const Recorded& r : events) {
            bool match = (r.event.a.collider == x && r.event.b.collider == y) ||
                         (r.event.a.collider == y && r.event.b.collider == x);
            if (match) out.push_back(r);
        }
        return out;
    }

    int count(ContactKind kind) const {
        int n = 0;
        for (const Recorded& r : events) n += r.event.kind == kind;
        return n;
    }
};

}  // namespace bl::test
