#pragma once
// A bee or spider of the boss fight: the bot core measuring to "BeeBig", with a harder bite that
// leaves the bird unmarked, and whose marked bot switches off its spawn point when it dies.

#include <string>

#include "creatures/BotCore.h"
#include "creatures/Health.h"

namespace bl {

class BotForBossController : public BotCore<BossBotKind>, public Health {
public:
    using enum BossBotKind;
    using enum BotState;

    Ref<GameObject> SpawnPoint;  // switched off when this bot dies, if isBoss
    bool isBoss = false;

    BotForBossController();

    template <class T> static void describe(T& t) {
        using B = BotForBossController;
        t.field("botType", &B::botType).field("distToFollow", &B::distToFollow)
            .field("distToAttack", &B::distToAttack).field("speedAnimal", &B::speedAnimal)
            .field("healthCurrent", &B::healthCurrent).field("healthMax", &B::healthMax)
            .field("agressive", &B::agressive).field("state", &B::state).field("head", &B::head)
            .field("moveback", &B::moveback).field("SpawnPoint", &B::SpawnPoint).field("isBoss", &B::isBoss)
            .field("iNeed", &B::iNeed);
    }

    // The clip a kind plays on entering a state, or "" for none.
    static std::string clipFor(BossBotKind kind, BotState state);

    // The bird's attacks hurt the fight's bots too: nothing else would end the fight.
    float healthFraction() const override { return healthMax > 0 ? healthCurrent / healthMax : 0; }
    bool healthGone() const override { return isded; }

private:
    void died() override;
};

}  // namespace bl
