/*
 * Adds up unscaled time only while the player is on the ground, keeping the count through flight,
 * and makes one attempt per full interval. A refused attempt also costs the whole interval, since
 * the timer is cleared first.
 */
#include "creatures/BotGenerate.h"

#include "creatures/SpawnBot.h"
#include "platform/core/Engine.h"
#include "player/PlayerController.h"

namespace bl {

namespace {

constexpr float kFoodSpacingSqr = 5;

}  // namespace

// The timer starts again after each generation: left running past its threshold it would
// generate on every frame.
void BotGenerate::start() {
    if (GameObject* holder = engine().find("GameManager")) plc = holder->getComponent<PlayerController>();
}

void BotGenerate::update() {
    PlayerController* pc = plc.get();
    if (!pc || !pc->isGround) return;
    TimeGenerate += engine().time().unscaledDeltaTime;
    if (TimeGenerate < TimeBeginGenerate) return;
    TimeGenerate = 0;
    Generate();
}

void BotGenerate::Generate() {
    if (botToSpawn.NameInResources.empty()) return;
    // With h at 1.1 the offset is 2.2 to 6.6 units along the world x axis, whichever way the
    // object faces.
    float r = engine().random().range(2 * h, 6 * h);
    Vec3 at = transform().position() + Vec3{r, 0, 0};
    if (botToSpawn.isFoodOrWater && SpawnBot::nearestFoodOrWaterSqr(engine(), at) <= kFoodSpacingSqr) return;
    Quat yaw = Quat::euler(0, static_cast<float>(engine().random().range(0, 359)), 0);
    g = engine().instantiate(botToSpawn.NameInResources, at, yaw, trBots ? &trBots->gameObject() : nullptr);
    if (GameObject* made = g.get()) made->setName(botToSpawn.NameInResources);
}

}  // namespace bl
