/*
 * Adds the boss fight's component classes to the registry it is given, each under a string equal
 * to its class name, so renaming a class here does not change its registered name.
 */
#include "boss/BossComponents.h"

#include "boss/BigBotController.h"
#include "boss/BossController.h"
#include "boss/BossFight.h"
#include "boss/BotForBossController.h"
#include "boss/FlyBotToGetBoss.h"
#include "platform/anim/Animation.h"
#include "platform/content/ComponentRegistry.h"

namespace bl {

void registerBossComponents(ComponentRegistry& r) {
    r.add<BossFight>("BossFight");
    r.add<BotForBossController>("BotForBossController");
    r.add<FlyBotToGetBoss>("FlyBotToGetBoss");
    r.add<BigBotController>("BigBotController");
    r.add<BossController>("BossController");
}

}  // namespace bl
