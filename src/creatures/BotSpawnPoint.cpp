#include "creatures/BotSpawnPoint.h"

#include <algorithm>

#include "creatures/AnimalCap.h"
#include "creatures/SpawnBot.h"
#include "platform/core/Engine.h"

namespace bl {

namespace {

constexpr float kFar = 99999;
constexpr float kSpacing = 8;
constexpr float kSamePlace = 0.001f;

}  // namespace

namespace {
struct SharedBots : ClassState {
    std::vector<Ref<GameObject>> list;
};
const char kSharedBots = 0;
}  // namespace

std::vector<Ref<GameObject>>& BotSpawnPoint::Bots(Engine& engine) {
    return engine.classState<SharedBots>(&kSharedBots).list;
}

void BotSpawnPoint::start() {
    SpawnBot::hideMarker(gameObject());
    if (GameObject* player = engine().find("Player")) pltr = &player->transform();
    bots.clear();
    if (!Bots(engine()).empty()) Bots(engine()).clear();
}

void BotSpawnPoint::update() {
    t += engine().time().deltaTime;
    if (t <= Timer) return;
    t = 0;
    CreateBot();
}

void BotSpawnPoint::CreateBot() {
    rnd = engine().random().range(1, 100);
    if (rnd > RandomInstancePercent) return;
    if (!playerInBand()) return;
    // The shared list holds every point's live bots, so that the cap bounds them all together.
    forgetGone(Bots(engine()));
    if (static_cast<int>(Bots(engine()).size()) >= MaxBotsInSpawnPoint) return;
    if (nearestOwnBot() <= kSpacing) return;
    // So do the points' bots: no spawner lets more animals in than the radar can show.
    if (PrefabNames.empty() || AnimalCap::reached(engine(), gameObject())) return;
    const std::string& name = PrefabNames[static_cast<size_t>(engine().random().range(0, static_cast<int>(PrefabNames.size())))];
    Quat yaw = Quat::euler(0, static_cast<float>(engine().random().range(0, 359)), 0);
    g = engine().instantiate("Bots/" + name, transform().position(), yaw, &gameObject());
    if (!g) return;
    bots.emplace_back(g);
    Bots(engine()).emplace_back(g);
}

bool BotSpawnPoint::playerInBand() {
    Transform* player = pltr.get();
    if (!player) return false;
    d = distance(player->position(), transform().position());
    return MinInstanceDistance < d && d < MaxInstanceDistance;
}

// A gone entry is dropped where it stands, and the entry moving into its place is looked at
// only at the next attempt.
float BotSpawnPoint::nearestOwnBot() {
    md = kFar;
    for (size_t i = 0; i < bots.size(); ++i) {
        GameObject* bot = bots[i].get();
        if (!bot) {
            bots.erase(bots.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        float dist = distance(bot->transform().position(), transform().position());
        if (dist > kSamePlace && dist < md) md = dist;
    }
    return md;
}

void BotSpawnPoint::forgetGone(std::vector<Ref<GameObject>>& list) {
    std::erase_if(list, [](const Ref<GameObject>& r) { return !r; });
}

}  // namespace bl
