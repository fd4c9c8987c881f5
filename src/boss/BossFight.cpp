#include "boss/BossFight.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "boss/BotForBossController.h"
#include "creatures/AnimalCap.h"
#include "creatures/BotController.h"
#include "flow/GameManager.h"
#include "platform/core/Engine.h"
#include "player/PlayerController.h"

namespace bl {

void BossFight::awake() {
    healthCurrent = healthMax;
    if (GameObject* holder = engine().find("GameManager")) gm = holder->getComponent<GameManager>();
}

// A marked bee that was removed counts as dead.
bool BossFight::over() const {
    BotForBossController* bee = markedBee.get();
    return healthCurrent <= 0 && (!bee || bee->dead());
}

namespace {

// The radar's reach: animals beyond it are out of the bird's sight.
constexpr float kOutOfSightSqr = 4950;
// How far above or below the boss's feet its strike reaches.
constexpr float kStrikeHeight = 2.5f;

}  // namespace

GameObject* BossFight::hive() const {
    BotForBossController* bee = markedBee.get();
    if (!bee || bee->dead()) return nullptr;
    GameObject* point = bee->SpawnPoint.get();
    return point && point->activeInHierarchy() ? point : nullptr;
}

int BossFight::roomKept() const { return hive() ? beeRoom : 0; }

void BossFight::start() { makeRoom(); }

// The fight comes into a world the roaming animals may have filled: the calm ones out of the
// bird's sight, the farthest first, leave for the bees. A dog or an angry animal stays.
void BossFight::makeRoom() {
    const AnimalCap* cap = engine().findObjectOfType<AnimalCap>();
    GameObject* bird = engine().find("Player");
    if (!cap || !bird || !hive()) return;
    int excess = AnimalCap::animals(engine()) + beeRoom - cap->animalCap();
    if (excess <= 0) return;
    Vec3 at = bird->transform().position();
    std::vector<std::pair<float, GameObject*>> leaving;
    for (BotController* bot : engine().findObjectsOfType<BotController>()) {
        GameObject& o = bot->gameObject();
        float d = (o.transform().position() - at).sqrLength();
        if (o.compareTag("Animal") && !bot->agressive && bot->botType != BotController::DOG && d >= kOutOfSightSqr)
            leaving.emplace_back(d, &o);
    }
    std::sort(leaving.begin(), leaving.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    for (size_t i = 0; i < leaving.size() && static_cast<int>(i) < excess; ++i) engine().destroy(*leaving[i].second);
}

// A bird on the ground or low in the air beside the boss is struck now and then; one flying
// over it is out of reach.
void BossFight::strike(float dt) {
    sinceStrike += dt;
    if (healthGone() || sinceStrike < strikeEvery) return;
    // Looked up only when a strike is due: a search by name walks the scene.
    PlayerController* pc = PlayerController::Instance(engine());
    GameObject* bird = engine().find("Player");
    if (!pc || !bird) return;
    Vec3 off = bird->transform().position() - transform().position();
    if (off.x * off.x + off.z * off.z > strikeReach * strikeReach || std::abs(off.y) > kStrikeHeight) return;
    sinceStrike = 0;
    pc->hurt(strikeDamage, HurtCause::Strike);
}

void BossFight::update() {
    GameManager* m = gm.get();
    if (won || !m || m->gameState != GameManager::GameState::Play) return;
    strike(engine().time().deltaTime);
    if (!over()) return;
    won = true;
    if (auto* pc = m->getComponent<PlayerController>()) pc->WINWIN();
    else m->Win();
}

}  // namespace bl
