/*
 * Stands the children of a group on the terrain in one tick and checks their heights and which of
 * them are hidden. A child's local y is kept as its height above the ground, and a child that ends
 * up lower than hideBelow is deactivated. The second test makes the hidden pieces alter the
 * group's child list while it is being worked through.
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
    // With the terrain object at y -5 the hilltop lies at 1 and the basin floor at -9, which is
    // below the limit of -7, so the flower there is hidden.
    terrain.features = {{{20, 0}, 10, 6}, {{-20, 0}, 10, -4}};  // a hill and a basin

    GameObject& scenery = engine.createObject("Scenery");
    scenery.addComponent<PlaceOnGround>().hideBelow = -7;
    GameObject& tree = engine.createObject("tree", &scenery);
    tree.transform().setLocalPosition({20, 0, 0});
    GameObject& sunk = engine.createObject("rock", &scenery);
    sunk.transform().setLocalPosition({5, -0.3f, 5});
    GameObject& inLake = engine.createObject("flower", &scenery);
    inLake.transform().setLocalPosition({-20, 0, 0});
    engine.tick(1.0 / 40);

    EXPECT_NEAR(tree.transform().position().y, -5 + 6, 1e-4);
    EXPECT_NEAR(sunk.transform().position().y, terrain.heightAt(5, 5) - 0.3f, 1e-4);
    EXPECT_EQ(tree.transform().position().x, 20);
    EXPECT_FALSE(inLake.activeSelf());
    EXPECT_TRUE(tree.activeSelf());
}

// A piece of scenery that changes its group's children as it is hidden.
struct Restless : Component {
    bool leaves = false;  // moves itself out of the group; else adds pieces to it
    void onDisable() override {
        Transform* group = transform().parent();
        // There is no parent once the piece has left the group, and then nothing is left to
        // change.
        if (!group) return;
        if (leaves) {
            transform().setParent(nullptr);
            return;
        }
        // The pebbles carry no Restless, so hiding one would not add still more.
        for (int i = 0; i < 16; ++i) engine().createObject("pebble", &group->gameObject());
    }
};

TEST(PlaceOnGround, PiecesThatChangeTheGroupAsTheyHideLeaveTheOthersPlacedOrHidden) {
    for (bool leaves : {false, true}) {
        SCOPED_TRACE(leaves ? "a piece leaves the group" : "a piece adds pieces");
        Engine engine;
        Terrain& terrain = engine.createObject("Terrain").addComponent<Terrain>();
        terrain.size = 100;
        terrain.resolution = 51;
        terrain.hillHeight = 0;
        terrain.features = {{{-20, 0}, 10, -4}};  // a basin
        GameObject& scenery = engine.createObject("Scenery");
        scenery.addComponent<PlaceOnGround>().hideBelow = -2;
        std::vector<GameObject*> sunk;
        for (int i = 0; i < 3; ++i) {
            sunk.push_back(&engine.createObject("flower", &scenery));
            sunk.back()->transform().setLocalPosition({-20, 0, static_cast<float>(i)});
            sunk.back()->addComponent<Restless>().leaves = leaves;
        }
        // Added last, so it comes after the flowers in the group. If the first flower leaves, the
        // others move down a place, and a plain count through the children would skip one.
        GameObject& tree = engine.createObject("tree", &scenery);
        tree.transform().setLocalPosition({30, 3, 0});
        engine.tick(1.0 / 40);
        for (GameObject* g : sunk) EXPECT_FALSE(g->activeSelf());
        EXPECT_NEAR(tree.transform().position().y, 3, 1e-4) << "the piece after them is placed";
    }
}
