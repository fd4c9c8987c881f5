/*
 * Wires the game into a Runner: fills its component registry, has the saved values passed through
 * SavedRanges once an engine is ready, and adds six named report sections. Each section is a
 * function from the engine to JSON that looks its objects up afresh at every call, keeps nothing
 * between calls, and gives null when the object it starts from is absent. Registration has to come
 * before loading a scene that uses these components.
 */
#include "app/GameSetup.h"

#include "app/SavedRanges.h"

#include "boss/BossComponents.h"
#include "creatures/BotController.h"
#include "creatures/CreaturesComponents.h"
#include "decor/DecorComponents.h"
#include "driving/DrivingComponents.h"
#include "flow/FlowComponents.h"
#include "flow/GameManager.h"
#include "herd/HerdComponents.h"
#include "missions/Mission.h"
#include "missions/MissionManager.h"
#include "missions/MissionsComponents.h"
#include "missions/Task.h"
#include "platform/anim/Animation.h"
#include "platform/app/Runner.h"
#include "platform/core/Engine.h"
#include "platform/storage/SaveKeeper.h"
#include "platform/ui/Button.h"
#include "platform/ui/Widgets.h"
#include "platform/view/TrailRenderer.h"
#include "player/PlayerComponents.h"
#include "player/PlayerController.h"
#include "progression/ProgressionComponents.h"
#include "radar/RadarComponents.h"
#include "services/AdController.h"
#include "services/ServicesComponents.h"
#include "traffic/TrafficComponents.h"

namespace {

using bl::Engine;
using bl::GameManager;
using bl::PlayerController;
using nlohmann::json;

template <class E> const char* nameOf(E value) {
    for (const auto& [v, name] : bl::EnumNames<E>::values)
        if (v == value) return name;
    // An unlisted value gives an empty string, which a reader of the report can tell from null,
    // the sign of a missing object.
    return "";
}

// Each folder registers its own components, in the folder order.
void registerComponents(bl::ComponentRegistry& r) {
    bl::registerServicesComponents(r);
    bl::registerFlowComponents(r);
    bl::registerPlayerComponents(r);
    bl::registerCreaturesComponents(r);
    bl::registerHerdComponents(r);
    bl::registerBossComponents(r);
    bl::registerMissionsComponents(r);
    bl::registerProgressionComponents(r);
    bl::registerRadarComponents(r);
    bl::registerTrafficComponents(r);
    bl::registerDrivingComponents(r);
    bl::registerDecorComponents(r);
}

json stateReport(Engine& e) {
    GameManager* gm = e.findObjectOfType<GameManager>();
    if (!gm) return nullptr;
    return nameOf(gm->gameState);
}

json playerReport(Engine& e) {
    PlayerController* pc = e.findObjectOfType<PlayerController>();
    if (!pc) return nullptr;
    // Stays null while the controller has no body object; the other figures are still reported.
    json position = nullptr;
    if (bl::GameObject* body = pc->player.get()) {
        bl::Vec3 p = body->transform().position();
        position = json::array({p.x, p.y, p.z});
    }
    // The JSON library turns this list into an object only because every element is a pair that
    // begins with a string; one entry of another shape would make the whole an array.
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
    // The manager serves only as a sign that a game is loaded; without it the section is null
    // instead of a row of zeros.
    if (!e.findObjectOfType<GameManager>()) return nullptr;
    int animals = 0;
    for (bl::GameObject* o : e.findAllWithTag("Animal")) {
        auto* bot = o->getComponent<bl::BotController>();
        // A tagged animal with no BotController counts as live: of five, one without a bot and one
        // with isded set, four are counted.
        if (!bot || !bot->isded) ++animals;
    }
    int dogs = 0;
    // Dogs are found by component, not by tag, so a dog tagged Animal is counted under both.
    for (bl::BotController* bot : e.findObjectsOfType<bl::BotController>())
        if (bot->botType == bl::BotController::DOG && !bot->isded) ++dogs;
    auto count = [&](const char* tag) { return static_cast<int>(e.findAllWithTag(tag).size()); };
    return {{"animals", animals}, {"food", count("food")}, {"allies", count("ally")},
            {"neutral", count("neutral")}, {"dogs", dogs}};
}

// The current mission, its active task and what the label shows.
json missionReport(Engine& e) {
    bl::MissionManager* m = e.findObjectOfType<bl::MissionManager>();
    // Without missions the whole section is null; past this point mission, task and label can each
    // be null on their own.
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
    // Reached through the class and not the engine, whose parameter is there only to match the
    // other sections.
    auto* ads = bl::Advertisements::AdController::Existing();
    if (!ads) return nullptr;
    return {{"interstitialsShown", ads->interstitialsShown}, {"rewardedFinished", ads->rewardedFinished}};
}

}  // namespace

void registerGame(bl::Runner& runner) {
    registerComponents(runner.registry());
    // Deferred because the saved values belong to a system of the engine, and only the runner is
    // at hand here.
    runner.onEngineReady([](Engine& e) { bl::SavedRanges::apply(e.system<bl::SaveKeeper>().values(), e.log()); });
    runner.addReportSection("state", stateReport);
    runner.addReportSection("player", playerReport);
    runner.addReportSection("progress", progressReport);
    runner.addReportSection("world", worldReport);
    runner.addReportSection("mission", missionReport);
    runner.addReportSection("ads", adsReport);
}
