#include "creatures/BotSpawn.h"

#include <algorithm>

#include "creatures/AnimalCap.h"
#include "platform/core/Engine.h"
#include "platform/terrain/Terrain.h"
#include "player/PlayerController.h"
#include "player/Roadside.h"

namespace bl {

namespace {

constexpr Vec3 kDropOffset{20, 5, 0};
constexpr float kAboveGround = 0.5f;

}  // namespace

void BotSpawn::start() {
    if (GameObject* holder = engine().find("GameManager")) plc = holder->getComponent<PlayerController>();
    player_transform = &transform();
    sqrDist = minInstanceDistance * minInstanceDistance;
}

// Runs on real time, so the countdown goes on through a pause.
void BotSpawn::update() {
    PlayerController* pc = plc.get();
    if (!pc || pc->playerType != PlayerType::Ground) return;
    TimeSpawn += engine().time().unscaledDeltaTime;
    if (TimeSpawn < TimeSpawnMax) return;
    TimeSpawn = 0;
    SpawnBot();
}

void BotSpawn::SpawnBot() {
    Transform* player = player_transform.get();
    if (!player) return;
    posPlayer = player->position();
    forgetGoneAndFar();
    if (countBots > maxBotsInScene) {
        engine().log().info("На сцене 4 бота, больше не будет");
        return;
    }
    // A full world makes the dog wait for the next attempt; the room the other spawners leave
    // for the dogs keeps that wait short.
    if (AnimalCap::reached(engine(), gameObject())) return;
    engine().log().info("Spawnnn");
    if (PrefabNames.empty()) return;
    const std::string& name = PrefabNames[static_cast<size_t>(engine().random().range(0, static_cast<int>(PrefabNames.size())))];
    Quat yaw = Quat::euler(0, static_cast<float>(engine().random().range(0, 359)), 0);
    g = engine().instantiate("Bots/" + name, dropPoint(posPlayer), yaw);
    if (!g) return;
    spawnBots.emplace_back(g);
    ++countBots;
    engine().log().info("countBots +=" + std::to_string(countBots));
}

void BotSpawn::forgetGoneAndFar() {
    // Walks backwards because erasing shifts later entries down; going forwards would skip one.
    for (size_t i = spawnBots.size(); i-- > 0;) {
        GameObject* dog = spawnBots[i].get();
        if (dog) {
            d = (dog->transform().position() - posPlayer).sqrLength();
            if (d < sqrDist) continue;
        }
        // Only the entry goes: a distant dog stays in the scene but no longer counts.
        spawnBots.erase(spawnBots.begin() + static_cast<std::ptrdiff_t>(i));
        --countBots;
        engine().log().info("countBots -=" + std::to_string(countBots));
    }
}

// Offsetting the height by the spawner's own height again would bury the dog wherever the
// ground lies below zero; the ground check keeps it out of hillsides.
Vec3 BotSpawn::dropPoint(Vec3 player) const {
    Vec3 at = Roadside::clearOf(roads.get(), player + kDropOffset);
    if (const Terrain* ground = engine().findObjectOfType<Terrain>())
        at.y = std::max(at.y, ground->heightAt(at.x, at.z) + kAboveGround);
    return at;
}

}  // namespace bl
