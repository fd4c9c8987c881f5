#include "creatures/BotController.h"

#include "platform/core/Engine.h"
#include "player/PlayerController.h"

namespace bl {

namespace {

using Core = BotCore<BotKind>;

// Tested in this order.
constexpr Core::KindName kKinds[] = {
    {"BotRat", BotKind::RAT},       {"BotRabbit", BotKind::RABBIT}, {"BotAlcatraz", BotKind::ALCATRAZ},
    {"BotStag", BotKind::STAG},     {"BotRaven", BotKind::RAVEN},   {"BotMagpie", BotKind::MAGPIE},
    {"BotFox", BotKind::FOX},       {"BotBoar", BotKind::BOAR},     {"Dog", BotKind::DOG},
    {"botHuman", BotKind::HUMAN}};

// The rabbit and the fox look as if running even while their state is walking.
constexpr Core::Clips kClips[] = {
    {BotKind::RABBIT, "run", "hop", "hop", "run"},
    {BotKind::STAG, "run", "walk", "hornAttack2", "walk"},
    {BotKind::FOX, "run", "walk", "bite", "run"},
    {BotKind::BOAR, "run", "walk", "attack1", "walk"},
    {BotKind::DOG, "run", "walk", "attack", "walk"},
};

constexpr Core::Bite kBites[] = {
    {BotKind::STAG, "", "soundSnakeAttack"},  {BotKind::MAGPIE, "", "soundBird2"},
    {BotKind::RAVEN, "", "soundBirdRavenOk"}, {BotKind::FOX, "", "soundFoxAttack"},
    {BotKind::BOAR, "", "soundBoarAttack"},   {BotKind::DOG, "enterSOUND", "soundBearAttack"},
};

constexpr Core::Death kDeaths[] = {
    {BotKind::STAG, 40, 40, &PlayerController::currentStag, "death", "soundSnakeDie", false, 0},
    {BotKind::FOX, 35, 35, &PlayerController::currentFox, "death", "soundFoxDie", false, 0},
    {BotKind::BOAR, 45, 45, nullptr, "death", "soundBoarDie", false, 0},
    {BotKind::HUMAN, 50, 50, &PlayerController::currentWofs, "", "", false, 0},
    {BotKind::DOG, 0, 300, nullptr, "death", "", false, 2},
};

const Core::Policy kAnimal{
    .reference = nullptr,
    .biteDamage = 2,
    .marksBird = true,
    .runAfterFactor = 2,
    // A missed bite short of running after the bird walks on to it: a chaser standing in its
    // attack pose out of reach would never bite a bird pecking from a step away.
    .missWalkFactor = 2,
    .walksOnEnable = true,
    .lieDownClip = "death",
    .animatorKind = BotKind::HUMAN,
    // The dog comes to the bird, so that the dog mission's fight finds its way to the player.
    .curiousKind = BotKind::DOG,
    .deadlyContact = {"water", 1, true},
    .kinds = kKinds,
    .clips = kClips,
    .bites = kBites,
    .deaths = kDeaths,
};

}  // namespace

BotController::BotController() : BotCore(kAnimal) {}

std::string BotController::clipFor(BotKind kind, BotState s) { return clipOf(kAnimal, kind, s); }

std::string BotController::attackSoundOf(BotKind kind) {
    for (const Core::Bite& b : kBites)
        if (b.kind == kind) return b.sound;
    return "";
}

void BotController::died() {
    if (botType == DOG) KillDogMission(engine()).raise(TaskType::Kill_Dog, 1);
}

}  // namespace bl
