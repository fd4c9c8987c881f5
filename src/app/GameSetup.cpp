#include "app/GameSetup.h"

#include "app/SavedRanges.h"

#include "creatures/BotController.h"
#include "creatures/BotGenerate.h"
#include "creatures/BotHealthBar.h"
#include "creatures/BotSpawn.h"
#include "creatures/BotSpawnPoint.h"
#include "creatures/CivilianBotController.h"
#include "creatures/FlyBotToGetBoss.h"
#include "creatures/HealthIndicator.h"
#include "creatures/KeepAboveGround.h"
#include "creatures/SpawnBot.h"
#include "creatures/SpawnBotInit.h"
#include "decor/DecorComponents.h"
#include "driving/DrivingComponents.h"
#include "flow/GameManager.h"
#include "flow/IfYouBuyItIGiveYouMoney.h"
#include "flow/TutorialPanel.h"
#include "creatures/BigBotController.h"
#include "creatures/BossFight.h"
#include "creatures/BotForBossController.h"
#include "herd/AllayManager.h"
#include "herd/BossController.h"
#include "herd/HerdMark.h"
#include "herd/HintPanel.h"
#include "herd/allyScript.h"
#include "herd/neutralToAlly.h"
#include "world/Radar.h"
#include "world/TaskMarker.h"
#include "flow/MenuComponents.h"
#include "missions/Mission.h"
#include "missions/MissionManager.h"
#include "missions/TaskEat.h"
#include "missions/TaskFindObject.h"
#include "missions/TaskFindObjectForTime.h"
#include "missions/TaskGoToTarget.h"
#include "missions/TaskKillDog.h"
#include "missions/TextTimer.h"
#include "missions/Timer.h"
#include "platform/anim/Animation.h"
#include "platform/app/Runner.h"
#include "platform/core/Engine.h"
#include "platform/view/TrailRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Widgets.h"
#include "progression/ProgressionComponents.h"
#include "player/BtnTurbo.h"
#include "player/ButtonStandIn.h"
#include "player/CheckNearEnemyCollider.h"
#include "player/DamageCol.h"
#include "player/FadeRed.h"
#include "player/FlyTrigger.h"
#include "player/PlayerController.h"
#include "player/PlayerTriggerCollider.h"
#include "player/airChecker.h"
#include "player/attackCd.h"
#include "player/btnCd.h"
#include "player/fadeStats.h"
#include "services/AdController.h"
#include "services/ServiceComponents.h"
#include "world/WorldComponents.h"

namespace {

using bl::Engine;
using bl::GameManager;
using bl::PlayerController;
using nlohmann::json;

template <class E> const char* nameOf(E value) {
    for (const auto& [v, name] : bl::EnumNames<E>::values)
        if (v == value) return name;
    return "";
}

void registerComponents(bl::ComponentRegistry& r) {
    bl::registerDecorComponents(r);
    r.add<GameManager>("GameManager");
    r.add<bl::IfYouBuyItIGiveYouMoney>("IfYouBuyItIGiveYouMoney");
    r.add<bl::TutorialPanel>("TutorialPanel");
    r.add<PlayerController>("PlayerController");
    r.add<bl::fadeStats>("fadeStats");
    r.add<bl::FadeRed>("FadeRed");
    r.add<bl::PlayerTriggerCollider>("PlayerTriggerCollider");
    r.add<bl::ButtonStandIn>("ButtonStandIn");
    r.add<bl::CheckNearEnemyCollider>("CheckNearEnemyCollider");
    r.add<bl::FlyTrigger>("FlyTrigger");
    r.add<bl::airChecker>("airChecker");
    r.add<bl::BtnTurbo>("BtnTurbo");
    r.add<bl::btnCd>("btnCd");
    r.add<bl::DamageCol>("DamageCol");
    r.add<bl::attackCd>("attackCd");
    r.add<bl::BotController>("BotController");
    r.add<bl::FlyBotToGetBoss>("FlyBotToGetBoss");
    r.add<bl::CivilianBotController>("CivilianBotController");
    r.add<bl::BotHealthBar>("BotHealthBar");
    r.add<bl::HealthIndicator>("HealthIndicator");
    r.add<bl::SpawnBotInit>("SpawnBotInit");
    r.add<bl::SpawnBot>("SpawnBot");
    r.add<bl::BotSpawn>("BotSpawn");
    r.add<bl::BotSpawnPoint>("BotSpawnPoint");
    r.add<bl::BotGenerate>("BotGenerate");
    r.add<bl::KeepAboveGround>("KeepAboveGround");
    r.add<bl::MissionManager>("MissionManager");
    r.add<bl::Mission>("Mission");
    r.add<bl::Task>("Task");
    r.add<bl::TaskEat>("TaskEat");
    r.add<bl::TaskKillDog>("TaskKillDog");
    r.add<bl::TaskGoToTarget>("TaskGoToTarget");
    r.add<bl::TaskFindObject>("TaskFindObject");
    r.add<bl::TaskFindObjectForTime>("TaskFindObjectForTime");
    r.add<bl::Timer>("Timer");
    r.add<bl::TextTimer>("TextTimer");
    bl::registerServiceComponents(r);
    bl::registerProgressionComponents(r);
    // The herd.
    r.add<bl::allyScript>("allyScript");
    r.add<bl::neutralToAlly>("neutralToAlly");
    r.add<bl::AllayManager>("AllayManager");
    r.add<bl::HintPanel>("HintPanel");
    r.add<bl::HerdMark>("HerdMark");
    // The menu and scene flow, the world's effects and traffic.
    bl::registerMenuComponents(r);
    bl::registerWorldComponents(r);
    bl::registerDrivingComponents(r);
    // The boss fight.
    r.add<bl::BotForBossController>("BotForBossController");
    r.add<bl::BossController>("BossController");
    r.add<bl::BigBotController>("BigBotController");
    r.add<bl::BossFight>("BossFight");
    r.add<bl::Radar>("Radar");
    r.add<bl::TaskMarker>("TaskMarker");
}

json stateReport(Engine& e) {
    GameManager* gm = e.findObjectOfType<GameManager>();
    if (!gm) return nullptr;
    return nameOf(gm->gameState);
}

json playerReport(Engine& e) {
    PlayerController* pc = e.findObjectOfType<PlayerController>();
    if (!pc) return nullptr;
    json position = nullptr;
    if (bl::GameObject* body = pc->player.get()) {
        bl::Vec3 p = body->transform().position();
        position = json::array({p.x, p.y, p.z});
    }
    return {{"mode", nameOf(pc->playerType)},
            {"health", pc->healthCurrent},
            {"healthMax", pc->healthMax},
            {"energy", pc->energyCurrent},
            {"energyMax", pc->energyMax},
            {"food", pc->foodCurrent},
            {"foodMax", pc->foodMax},
            {"position", position},
            {"dmgMultiplier", pc->dmg_multiplier},
            {"runSpeedMultiplier", pc->runSpeed_multiplier}};
}

json progressReport(Engine& e) {
    GameManager* gm = e.findObjectOfType<GameManager>();
    if (!gm) return nullptr;
    const GameManager::PlayerData& p = gm->playerInfo;
    return {{"coins", p.xpCurrency},     {"xp", p.XP},
            {"level", p.PLEVEL},         {"levelCurrent", p.LevelCurrent},
            {"levelEnded", p.LevelEnded}, {"allyAmount", p.allyAmount},
            {"childAmount", p.childAmount}, {"myAlly", p.MyAlly},
            {"myChildren", p.MyChildren}};
}

// Live animals (dead bots lying on the ground do not count), food, the herd and the dogs.
json worldReport(Engine& e) {
    if (!e.findObjectOfType<GameManager>()) return nullptr;
    int animals = 0;
    for (bl::GameObject* o : e.findAllWithTag("Animal")) {
        auto* bot = o->getComponent<bl::BotController>();
        if (!bot || !bot->isded) ++animals;
    }
    int dogs = 0;
    for (bl::BotController* bot : e.findObjectsOfType<bl::BotController>())
        if (bot->botType == bl::BotController::DOG && !bot->isded) ++dogs;
    auto count = [&](const char* tag) { return static_cast<int>(e.findAllWithTag(tag).size()); };
    return {{"animals", animals}, {"food", count("food")}, {"allies", count("ally")},
            {"neutral", count("neutral")}, {"dogs", dogs}};
}

// The current mission, its active task and what the label shows.
json missionReport(Engine& e) {
    bl::MissionManager* m = e.findObjectOfType<bl::MissionManager>();
    if (!m || m->missions.empty()) return nullptr;
    json current = nullptr;
    if (bl::Mission* mission = m->currentMission.get()) current = mission->gameObject().name();
    json task = nullptr;
    if (bl::Task* t = m->activeTask())
        task = {{"name", t->name}, {"type", nameOf(t->type)}, {"progress", t->progress},
                {"neededProgress", t->neededProgress}};
    json label = nullptr;
    if (bl::Text* text = m->currentMissionName.get()) label = {{"text", text->text}, {"alpha", text->color.a}};
    return {{"current", current}, {"task", task}, {"label", label}};
}

// The adverts shown this run; null without an advert controller.
json adsReport(Engine&) {
    auto* ads = bl::Advertisements::AdController::Existing();
    if (!ads) return nullptr;
    return {{"interstitialsShown", ads->interstitialsShown}, {"rewardedFinished", ads->rewardedFinished}};
}

}  // namespace

void registerGame(bl::Runner& runner) {
    registerComponents(runner.registry());
    runner.onEngineReady([](Engine& e) { bl::SavedRanges::apply(e.savedValues(), e.log()); });
    runner.addReportSection("state", stateReport);
    runner.addReportSection("player", playerReport);
    runner.addReportSection("progress", progressReport);
    runner.addReportSection("world", worldReport);
    runner.addReportSection("mission", missionReport);
    runner.addReportSection("ads", adsReport);
}
