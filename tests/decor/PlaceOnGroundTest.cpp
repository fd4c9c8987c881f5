/*
 * Ticks a scenery parent once over a terrain with a hill and a basin, then checks that each
 * child's height is the ground under it plus its own local y, and that children on ground below a
 * limit are switched off.
 */
#include <gtest/gtest.h>

#include "decor/PlaceOnGround.h"
#include "platform/core/Engine.h"
#include "platform/terrain/Terrain.h"

using namespace bl;

TEST(PlaceOnGround, ChildrenStandOnTheGroundAtTheirOwnHeightAndThoseInTheLakeAreHidden) {
    Engine engine;
    GameObject& ground = engine.createObject("Terrain");
    ground.transform().setPosition({0, -5, 0});
    Terrain& terrain = ground.addComponent<Terrain>();
    terrain.size = 100;
    terrain.resolution = 51;
    terrain.hillHeight = 0;
    terrain.features = {{{20, 0}, 10, 6}, {{-20, 0}, 10, -4}};  // a hill and a basin

    GameObject& scenery = engine.createObject("Scenery");
    // The limit is a world height: the basin floor is at -5 - 4 = -9 and is hidden, while flat
    // ground at -5 stays.
    scenery.addComponent<PlaceOnGround>().hideBelow = -7;
    GameObject& tree = engine.createObject("tree", &scenery);
    tree.transform().setLocalPosition({20, 0, 0});
    GameObject& sunk = engine.createObject("rock", &scenery);
    sunk.transform().setLocalPosition({5, -0.3f, 5});
    GameObject& inLake = engine.createObject("flower", &scenery);
    inLake.transform().setLocalPosition({-20, 0, 0});
    engine.tick(1.0 / 40);

    EXPECT_NEAR(tree.transform().position().y, -5 + 6, 1e-4);
    // The local -0.3 survives as an offset, so the rock stays sunk into the ground.
    EXPECT_NEAR(sunk.transform().position().y, terrain.heightAt(5, 5) - 0.3f, 1e-4);
    EXPECT_EQ(tree.transform().position().x, 20);
    EXPECT_FALSE(inLake.activeSelf());
    EXPECT_TRUE(tree.activeSelf());
}
