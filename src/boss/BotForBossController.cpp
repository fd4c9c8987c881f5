/*
 * Sets up the shared bot core for the fight's bots through one policy built from the tables below,
 * which the constructor and clipFor both use, and adds a step at death.
 */
#include "boss/BotForBossController.h"

#include "platform/core/GameObject.h"

namespace bl {

namespace {

using Core = BotCore<BossBotKind>;

// Only the bee has a row here and in the clip and bite tables; the spider appears in the death
// table alone.
constexpr Core::KindName kKinds[] = {{"BotBee", BossBotKind::BEE}};

constexpr Core::Clips kClips[] = {{BossBotKind::BEE, "Fly", "Fly", "Atack Fly", "Fly"}};

constexpr Core::Bite kBites[] = {{BossBotKind::BEE, "", "soundBoarAttack"}};

// A dying bee falls under gravity while its "Down" clip plays.
constexpr Core::Death kDeaths[] = {
    {BossBotKind::BEE, 45, 45, nullptr, "Down", "soundBoarDie", true, 0},
    {BossBotKind::SPIDER, 35, 35, nullptr, "Die", "soundFoxDie", false, 0},
};

const Core::Policy kFightBot{
    .reference = "BeeBig",
    .biteDamage = 3,
    .marksBird = false,
    .runAfterFactor = 10,
    .missWalkFactor = 0.5f,
    .walksOnEnable = false,
    .lieDownClip = "",
    .animatorKind = std::nullopt,
    .curiousKind = std::nullopt,
    .deadlyContact = {"DeadForAnimal", 3, false},
    .kinds = kKinds,
    .clips = kClips,
    .bites = kBites,
    .deaths = kDeaths,
};

}  // namespace

BotForBossController::BotForBossController() : BotCore(kFightBot) {}

std::string BotForBossController::clipFor(BossBotKind kind, BotState s) { return clipOf(kFightBot, kind, s); }

void BotForBossController::died() {
    // Other bots die without touching their spawn point. Once the marked bee's point is inactive,
    // BossFight::hive() returns null and roomKept() gives 0.
    if (botType == BEE && isBoss)
        if (GameObject* point = SpawnPoint.get()) point->setActive(false);
}

}  // namespace bl
