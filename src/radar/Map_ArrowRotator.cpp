/*
 * Each frame it takes the player's heading plus 180 degrees as its own: 90 becomes 270.
 */
#include "radar/Map_ArrowRotator.h"

#include "platform/core/Engine.h"

namespace bl {

void Map_ArrowRotator::start() { playerTransform = engine().find("Player"); }

void Map_ArrowRotator::update() {
    GameObject* player = playerTransform.get();
    if (!player) return;
    transform().setEulerAngles({0, player->transform().eulerAngles().y + 180, 0});
}

}  // namespace bl
