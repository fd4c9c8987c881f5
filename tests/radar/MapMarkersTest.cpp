/*
 * Checks after one frame that the map arrow follows the player's heading and that the marker sits
 * straight above its parent.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "radar/Map_ArrowRotator.h"
#include "radar/iAmYourMarck.h"

using namespace bl;

namespace {

constexpr double kFrame = 1.0 / 40;

TEST(MapMarkers, TheArrowTurnsWithThePlayerAndTheMarkerStaysOverItsParent) {
    Engine engine;
    GameObject& player = engine.createObject("Player");
    player.transform().setEulerAngles({0, 30, 0});
    player.transform().setPosition({5, 1, 7});
    GameObject& arrow = engine.createObject("arrow");
    arrow.addComponent<Map_ArrowRotator>();
    GameObject& mark = engine.createObject("mark", &player);
    mark.transform().setLocalPosition({2, 40, 2});
    mark.addComponent<iAmYourMarck>();
    engine.tick(kFrame);
    // The player's 30 degrees plus a half turn.
    EXPECT_NEAR(arrow.transform().eulerAngles().y, 210, 1e-3);
    Vec3 at = mark.transform().position();
    // The sideways offset of 2 is dropped, while the height adds up: 1 + 40 = 41.
    EXPECT_NEAR(at.x, 5, 1e-4);
    EXPECT_NEAR(at.z, 7, 1e-4);
    EXPECT_NEAR(at.y, 41, 1e-3);
    EXPECT_NEAR(mark.transform().eulerAngles().y, 180, 1e-3);
}

}  // namespace
