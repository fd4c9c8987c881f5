/*
 * Checks that an object with KeepAboveGround is put back on the terrain within one tick once it
 * has sunk more than about 0.03 below the surface, and is otherwise left where it is. Each case
 * has its own engine, so nothing carries over.
 */
#include <gtest/gtest.h>

#include "creatures/KeepAboveGround.h"
#include "platform/core/Engine.h"
#include "platform/physics/Rigidbody.h"
#include "platform/terrain/Terrain.h"

using namespace bl;

namespace {

TEST(KeepAboveGround, FeetBelowTheGroundAreSetBackOnItAndTheFallStops) {
    struct Case { float belowGround; bool setBack; };
    // 0.031 and 0.029 enclose the tolerance from both sides; the negative depth places the object
    // 2 units above the ground.
    const Case cases[] = {{0.5f, true}, {0.031f, true}, {0.029f, false}, {-2, false}};
    for (const Case& c : cases) {
        Engine engine;
        GameObject& ground = engine.createObject("Ground");
        ground.transform().setPosition({0, -25, 0});
        auto& t = ground.addComponent<Terrain>();
        t.resolution = 41;
        t.features = {{{0, 0}, 60, 30}};
        GameObject& rat = engine.createObject("Rat");
        rat.addComponent<KeepAboveGround>();
        engine.tick(1.0 / 40);
        float h = t.heightAt(10, 5);
        rat.transform().setPosition({10, h - c.belowGround, 5});
        engine.tick(1.0 / 40);
        EXPECT_NEAR(rat.transform().position().y, c.setBack ? h : h - c.belowGround, 1e-4) << c.belowGround;
        EXPECT_EQ(rat.transform().position().x, 10);
    }
}

TEST(KeepAboveGround, WithoutGroundNothingMoves) {
    Engine engine;
    GameObject& rat = engine.createObject("Rat");
    rat.addComponent<KeepAboveGround>();
    rat.transform().setPosition({0, -500, 0});
    // With no terrain in the scene there is no height to return to, so even -500 stays.
    engine.tick(1.0 / 40);
    EXPECT_EQ(rat.transform().position().y, -500);
}

}  // namespace
