#pragma once
// An animal of the world, or a static food object. An animal walks straight ahead, now and then
// switching between walking and running; once hurt it chases the player when near and at about
// the same height, and bites. It dies at zero health with its kind's rewards and is removed some
// time later, or as soon as it strays too far from the player. The kind comes from the object's
// name and picks the clips, sounds and rewards.

#include <cstdint>
#include <string>

#include "platform/core/ClassEvent.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/math/Quat.h"
#include "player/AttackTarget.h"
#include "player/TaskType.h"

namespace bl {

class Animation;
class Animator;
class GameManager;
class PlayerController;

// What animal a bot is; content gives it as its number, and the object's name overrides it.
enum class BotKind : int32_t {
    NONE = 0, RAT = 1, RABBIT = 2, ALCATRAZ = 3, STAG = 4, MAGPIE = 5, RAVEN = 6, FOX = 7, BOAR = 8,
    HUMAN = 9, DOG = 10
};
// What a bot does; content gives it as its number. 3 to 6 are not states; nothing ever enters
// AIDLE.
enum class BotState : int32_t { AIDLE = 0, ARUN = 1, AWALK = 2, AATTACK = 7 };

class BotController : public Component, public AttackTarget {
public:
    // A mission's progress handler: (kind of progress, count) -> accepted.
    using MethodEat = bool(TaskType progressType, int count);
    // Raised with (Kill_Dog, 1) when a dog dies; the result is ignored.
    static inline const ClassEvent<TaskType, int> KillDogMission;

    // BotController::DOG, BotController::AWALK, ...
    using enum BotKind;
    using enum BotState;
    // An "Animal" farther than 120 units horizontally from the player is removed.
    static constexpr float DISTTODESTROYSQR = 14400;
    // Seconds a dead bot lies before it is removed.
    static constexpr float DEADTIMER = 30.0f;

    BotKind botType = NONE;
    float distToFollow = 0;  // chase radius; squared at creation
    float distToAttack = 0;  // bite radius; squared at creation
    float speedAnimal = 0;
    float healthCurrent = 0;  // others subtract damage from it
    float healthMax = 0;
    bool agressive = false;
    BotState state = AIDLE;
    Ref<GameObject> head;  // the bite range is measured from here
    bool moveback = false;  // the model's front looks along its negative forward axis
    bool isded = false;
    bool iNeed = false;  // never removed by distance

    template <class T> static void describe(T& t) {
        using B = BotController;
        t.field("botType", &B::botType).field("distToFollow", &B::distToFollow)
            .field("distToAttack", &B::distToAttack).field("speedAnimal", &B::speedAnimal)
            .field("healthCurrent", &B::healthCurrent).field("healthMax", &B::healthMax)
            .field("agressive", &B::agressive).field("state", &B::state).field("head", &B::head)
            .field("moveback", &B::moveback).field("isded", &B::isded).field("iNeed", &B::iNeed)
            .template property<float>("runSpeed", [](const B& b) { return b.runSpeed; })
            .template property<float>("turnSpeed", [](const B& b) { return b.turnSpeed; })
            .template property<float>("ddd", [](const B& b) { return b.ddd; })
            .template property<float>("dddxy", [](const B& b) { return b.dddxy; })
            .template property<int>("tmp_s", [](const B& b) { return b.tmp_s; })
            .template property<float>("timeAttack", [](const B& b) { return b.timeAttack; })
            .template property<float>("dedtimer", [](const B& b) { return b.dedtimer; });
    }

    // The clip a kind plays on entering a state, or "" for none.
    static std::string clipFor(BotKind kind, BotState state);
    // The attack sound of a kind's bite, or "" for none.
    static std::string attackSoundOf(BotKind kind);

    // The contact rules for an object entering the bot's colliders.
    void entered(GameObject& other);

    // Working state, for tests and probes.
    float runSpeedValue() const { return runSpeed; }
    float dddValue() const { return ddd; }
    float dddxyValue() const { return dddxy; }
    int tmp_sValue() const { return tmp_s; }
    float timeAttackValue() const { return timeAttack; }
    float dedtimerValue() const { return dedtimer; }

    void takeDamage(float damage) override;

    void awake() override;
    void onEnable() override;
    void update() override;
    void onTriggerEnter(Collider& other) override;

private:
    void ChangeState(BotState a);
    void startLook();
    void playClip(const std::string& clip);
    void setAnimatorSpeed(float speed);
    void live(float dt);
    void move(float dt);
    void wanderRoll();
    void chase(float dt);
    void bite();
    void die();
    void pay(int xp, int coins);
    void sound(const std::string& name);
    void turnAround();
    void setYaw(float yaw);
    Routine removeAfter(float seconds);

    Ref<Animator> animationsAnimator;
    float runSpeed = 0;
    float turnSpeed = 0;  // nothing changes it: a wandering bot keeps its heading
    Ref<Animation> anim;
    Ref<GameManager> gm;
    Quat tq;
    float ddd = 0;
    float dddxy = 0;
    Ref<Transform> trPlayer;
    Ref<Transform> trThis;
    Ref<PlayerController> plc;
    int tmp_s = 0;
    float timeAttack = 0;
    float dedtimer = 0;
};

}  // namespace bl
