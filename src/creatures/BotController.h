#pragma once
// An animal of the world, or a static food object: the bot core measuring to the bird, with the
// animals' names, clips, bites and deaths. A dead dog also counts for the dog mission.

#include <string>

#include "creatures/BotCore.h"
#include "platform/core/ClassEvent.h"
#include "player/TaskType.h"

namespace bl {

class BotController : public BotCore<BotKind> {
public:
    // A mission's progress handler: (kind of progress, count) -> accepted.
    using MethodEat = bool(TaskType progressType, int count);
    // Raised with (Kill_Dog, 1) when a dog dies; the result is ignored.
    static inline const ClassEvent<TaskType, int> KillDogMission;

    // BotController::DOG, BotController::AWALK, ...
    using enum BotKind;
    using enum BotState;

    BotController();

    template <class T> static void describe(T& t) {
        using B = BotController;
        t.field("botType", &B::botType).field("distToFollow", &B::distToFollow)
            .field("distToAttack", &B::distToAttack).field("speedAnimal", &B::speedAnimal)
            .field("healthCurrent", &B::healthCurrent).field("healthMax", &B::healthMax)
            .field("agressive", &B::agressive).field("state", &B::state).field("head", &B::head)
            .field("moveback", &B::moveback).field("isded", &B::isded).field("iNeed", &B::iNeed)
            .template property<float>("runSpeed", [](const B& b) { return b.runSpeedValue(); })
            .template property<float>("turnSpeed", [](const B&) { return 0.0f; })
            .template property<float>("ddd", [](const B& b) { return b.dddValue(); })
            .template property<float>("dddxy", [](const B& b) { return b.dddxyValue(); })
            .template property<int>("tmp_s", [](const B& b) { return b.tmp_sValue(); })
            .template property<float>("timeAttack", [](const B& b) { return b.timeAttackValue(); })
            .template property<float>("dedtimer", [](const B& b) { return b.dedtimerValue(); });
    }

    // The clip a kind plays on entering a state, or "" for none.
    static std::string clipFor(BotKind kind, BotState state);
    // The attack sound of a kind's bite, or "" for none.
    static std::string attackSoundOf(BotKind kind);

private:
    void died() override;
};

}  // namespace bl
