#include "herd/AllayManager.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "flow/GameManager.h"
#include "herd/YoungAlly.h"
#include "herd/allyScript.h"
#include "platform/core/Engine.h"
#include "platform/physics/SphereCollider.h"
#include "player/PlayerController.h"

namespace bl {

void AllayManager::start() {
    if (GameObject* holder = engine().find("GameManager")) pl = holder->getComponent<PlayerController>();
    allys.clear();
    for (GameObject* o : engine().findAllWithTag("neutral")) allys.emplace_back(o);
    rebuildHerd();
}

// A save may count more allies than the scene has neutral animals: those that exist are
// rebuilt and the rest are left out.
void AllayManager::rebuildHerd() {
    GameManager* gm = getComponent<GameManager>();
    Transform* at = StartPos.get();
    if (!gm || !at) return;
    const GameManager::PlayerData& p = gm->playerInfo;
    int count = std::min<int>(p.MyAlly, static_cast<int>(allys.size()));
    for (int i = 0; i < count; ++i) {
        GameObject* o = allys[static_cast<size_t>(i)].get();
        auto* herd = o ? o->getComponent<allyScript>() : nullptr;
        if (!herd) continue;
        herd->isAlly = true;
        o->transform().setPosition(at->position());
        if (auto* s = o->getComponent<SphereCollider>()) s->setEnabled(true);
        o->setTag("ally");
        if (!herd->iAmYourChild && p.MyChildren > 0) herd->iFuckedWithYou = true;
    }
    // Every young one comes from a herd point, so more than that is a damaged or edited save: it
    // would cost a copy of the animal each, enough to stall or exhaust the machine.
    int young = std::clamp(p.MyChildren, 0, GameManager::PlayerData::kMaxHerd);
    if (young != p.MyChildren)
        engine().log().warning("AllayManager: the save counts " + std::to_string(p.MyChildren) + " young allies; " +
                               std::to_string(young) + " are rebuilt");
    for (int i = 0; i < young; ++i)
        YoungAlly::create(engine(), hChild, at->position() + youngPlace(i), at->rotation(), true);
}

// Round the start point, so the young ones do not all stand in one another.
Vec3 AllayManager::youngPlace(int i) {
    constexpr float kRadius = 3;
    float angle = static_cast<float>(i) * 2 * std::numbers::pi_v<float> / GameManager::PlayerData::kMaxHerd;
    return {kRadius * std::sin(angle), 0, kRadius * std::cos(angle)};
}

void AllayManager::update() {
    PlayerController* p = pl.get();
    if (!p || p->healthCurrent > 0) return;
    allys.clear();
    for (GameObject* o : engine().findAllWithTag("ally")) allys.emplace_back(o);
    startRoutine(death());
}

// Moves the allies listed when the routine ends, not when it began: a later frame's list wins.
Routine AllayManager::death() {
    co_await WaitSeconds{kDeathSeconds};
    Transform* at = StartPos.get();
    if (!at) co_return;
    for (const Ref<GameObject>& a : allys)
        if (GameObject* o = a.get()) o->transform().setPosition(at->position());
}

}  // namespace bl
