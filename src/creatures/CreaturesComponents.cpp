/*
 * Ties the folder's component types to the names the content registry knows them by, in one call.
 */
#include "creatures/CreaturesComponents.h"

#include "creatures/BotController.h"
#include "creatures/BotGenerate.h"
#include "creatures/BotHealthBar.h"
#include "creatures/BotSpawn.h"
#include "creatures/BotSpawnPoint.h"
#include "creatures/CivilianBotController.h"
#include "creatures/HealthIndicator.h"
#include "creatures/KeepAboveGround.h"
#include "creatures/SpawnBot.h"
#include "creatures/SpawnBotInit.h"
#include "platform/content/ComponentRegistry.h"

namespace bl {

void registerCreaturesComponents(ComponentRegistry& r) {
    // The name is a string apart from the type, so renaming a class leaves its registered name as
    // it was; a new component of this folder needs its own line here.
    r.add<BotController>("BotController");
    r.add<CivilianBotController>("CivilianBotController");
    r.add<BotHealthBar>("BotHealthBar");
    r.add<HealthIndicator>("HealthIndicator");
    r.add<SpawnBotInit>("SpawnBotInit");
    r.add<SpawnBot>("SpawnBot");
    r.add<BotSpawn>("BotSpawn");
    r.add<BotSpawnPoint>("BotSpawnPoint");
    r.add<BotGenerate>("BotGenerate");
    r.add<KeepAboveGround>("KeepAboveGround");
}

}  // namespace bl
