/*
 * Turns a shared weighted table into single spawn attempts. Before the first attempt, start()
 * fixes which entries this spawner may use and sums their weights; attempt() draws against that
 * sum, copies the chosen entry and hands it to the food or the animal placement. Both leave the
 * new object in g, which settle() then turns, parents and renames. A refusal at any step just ends
 * the attempt, and the next one draws afresh.
 */
#include "creatures/SpawnBot.h"

#include <algorithm>

#include "creatures/AnimalCap.h"
#include "creatures/SpawnBotInit.h"
#include "platform/core/Engine.h"
#include "platform/view/MeshRenderer.h"
#include "player/PlayerController.h"

namespace bl {

namespace {

constexpr float kFar = 9999999;
// Squared, so the spacing is about 2.24 units for food and about 9.49 for animals.
constexpr float kFoodSpacingSqr = 5;
constexpr float kAnimalSpacingSqr = 90;
constexpr float kSamePlaceSqr = 0.001f;
constexpr float kAnimalLift = 0.1f;

}  // namespace

// Walks the table taking each allowed weight off the draw until it falls below zero. With two
// allowed entries of weight 3, a draw of 2 gives index 0, and a draw of 4 leaves 1, then -2,
// giving index 1. Entries of weight 0 are never picked.
int SpawnBot::pick(const std::vector<BotToSpawn>& table, const std::vector<bool>& allowed, int draw) {
    int a = draw;
    for (size_t i = 0; i < table.size() && i < allowed.size(); ++i) {
        if (!allowed[i]) continue;
        a -= table[i].ChanceWeight;
        if (a < 0) return static_cast<int>(i);
    }
    return -1;
}

// Height is ignored, and with nothing tagged the result is kFar, which passes the spacing tests.
float SpawnBot::nearestFoodOrWaterSqr(const Engine& engine, Vec3 at) {
    float nearest = kFar;
    for (const char* tag : {"food", "Nektar", "water"})
        for (GameObject* o : engine.findAllWithTag(tag)) {
            Vec3 p = o->transform().position();
            float dx = p.x - at.x, dz = p.z - at.z;
            nearest = std::min(nearest, dx * dx + dz * dz);
        }
    return nearest;
}

void SpawnBot::hideMarker(GameObject& spawner) {
    for (MeshRenderer* r : spawner.getComponents<MeshRenderer>()) spawner.engine().destroy(*r);
}

void SpawnBot::start() {
    if (GameObject* holder = engine().find("GameManager")) plc = holder->getComponent<PlayerController>();
    engine().log().info("Start");
    if (GameObject* bots = engine().find("_Bots")) trBots = &bots->transform();
    hideMarker(gameObject());
    if (AnimalCap* radar = engine().findObjectOfType<AnimalCap>()) max = radar->animalCap();
    SpawnBotInit* init = engine().findObjectOfType<SpawnBotInit>();
    spawnBotInit = init;
    // Without the shared table each later attempt fails at its first check.
    if (!init) return;
    AvailableBots.assign(init->botsToSpawn.size(), false);
    // This must come before the loop below, which chooses by the result. The radius was squared in
    // SpawnBotInit::awake.
    if (Transform* centre = init->VillageCenter.get())
        if ((transform().position() - centre->position()).sqrLength() < init->VillageRadiusSqr) isInsideVillage = true;
    for (size_t i = 0; i < init->botsToSpawn.size(); ++i) {
        const BotToSpawn& e = init->botsToSpawn[i];
        AvailableBots[i] = isInsideVillage ? e.Village : e.Forest;
        // Only allowed weights are summed, to match what pick() subtracts.
        if (AvailableBots[i]) AllChanches += e.ChanceWeight;
    }
}

void SpawnBot::update() {
    if (createEvery <= 0) return;
    sinceAttempt += engine().time().deltaTime;
    if (sinceAttempt < createEvery) return;
    sinceAttempt = 0;
    CreateBot();
}

void SpawnBot::CreateBot() {
    // A spawner that keeps failing (its caps reached, no entry allowed) says so once, not at
    // every attempt.
    if (!failing_) engine().log().info("Create");
    failing_ = !attempt();
}

bool SpawnBot::attempt() {
    SpawnBotInit* init = spawnBotInit.get();
    if (!init) return false;
    int i = pick(init->botsToSpawn, AvailableBots, engine().random().range(0, AllChanches));
    if (i < 0) return false;
    botToSpawn = init->botsToSpawn[static_cast<size_t>(i)];
    Vec3 at = transform().position();
    bool made = botToSpawn.isFoodOrWater ? placeFood(at) : placeAnimal(at);
    if (made) settle(*g);
    return made;
}

bool SpawnBot::placeFood(Vec3 at) {
    md = nearestFoodOrWaterSqr(engine(), at);
    if (md <= kFoodSpacingSqr) return false;
    g = engine().instantiate(botToSpawn.NameInResources, at);
    return static_cast<bool>(g);
}

bool SpawnBot::placeAnimal(Vec3 at) {
    std::vector<GameObject*> animals = engine().findAllWithTag("Animal");
    // The player's list is refreshed before the cap is tested, so even a refused attempt updates
    // it.
    if (PlayerController* p = plc.get()) p->animals.assign(animals.begin(), animals.end());
    // It also leaves free the room the dog spawner and the fight keep for their own.
    if (static_cast<int>(animals.size()) >= max - AnimalCap::roomOthersKeep(engine(), gameObject())) return false;
    md = kFar;
    for (GameObject* a : animals) {
        // Inactive animals do not block the place, though the count above does not leave them out.
        if (!a->activeInHierarchy()) continue;
        d = (a->transform().position() - at).sqrLength();
        if (d > kSamePlaceSqr && d < md) md = d;
    }
    if (md <= kAnimalSpacingSqr) return false;
    g = engine().instantiate(botToSpawn.NameInResources, at + Vec3{0, kAnimalLift, 0});
    return static_cast<bool>(g);
}

// The bot's kind was read from its "(Clone)" name while it was made; the plain name is for us.
void SpawnBot::settle(GameObject& made) {
    made.transform().setRotation(Quat::euler(0, static_cast<float>(engine().random().range(0, 359)), 0));
    made.transform().setParent(trBots.get());
    made.setName(botToSpawn.NameInResources);
}

}  // namespace bl
