#pragma once
// A bee or spider of the boss fight: a near copy of BotController that measures its distances
// to "BeeBig", bites harder, and whose marked bot switches off its spawn point when it dies.

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Quat.h"
#include "creatures/Health.h"
#include "player/AttackTarget.h"

namespace bl {

class Animation;
class GameManager;
class PlayerController;

class BotForBossController : public Component, public AttackTarget, public Health {
public:
    static constexpr int AIDLE = 0, ARUN = 1, AWALK = 2, AATTACK = 7;
    static constexpr int RAT = 1, RABBIT = 2, ALCATRAZ = 3, STAG = 4, MAGPIE = 5, RAVEN = 6, SPIDER = 7, BEE = 8,
                         BEATLE = 9, ANT = 10;
    static constexpr float DISTTODESTROYSQR = 14400;
    static constexpr float DEADTIMER = 30.0f;

    int botType = 0;
    float distToFollow = 0;  // squared at creation
    float distToAttack = 0;  // squared at creation
    float speedAnimal = 0;
    float healthCurrent = 0;
    float healthMax = 0;
    bool agressive = false;
    int state = 0;
    Ref<GameObject> head;
    bool moveback = false;
    Ref<GameObject> SpawnPoint;  // switched off when this bot dies, if isBoss
    bool isBoss = false;
    bool iNeed = false;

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
    static std::string clipFor(int kind, int state);

    bool dead() const { return isded; }
    float dddValue() const { return ddd; }
    float timeAttackValue() const { return timeAttack; }
    // The bird's attacks hurt the fight's bots too: nothing else would end the fight.
    void takeDamage(float damage) override { healthCurrent -= damage; }
    float healthFraction() const override { return healthMax > 0 ? healthCurrent / healthMax : 0; }
    bool healthGone() const override { return isded; }

    void awake() override;
    void onEnable() override;
    void update() override;
    void onTriggerEnter(Collider& other) override;

private:
    void entered(GameObject& other);
    void ChangeState(int a);
    void playClip(const std::string& clip);
    void live(float dt);
    void move(float dt);
    void wanderRoll();
    void chase(float dt);
    void bite();
    void die();
    void pay(int amount);
    void sound(const std::string& name);
    void setYaw(float yaw);

    float runSpeed = 0;
    float turnSpeed = 0;  // never set
    bool isded = false;
    Ref<Animation> anim;
    Ref<GameManager> gm;
    Quat tq;
    float ddd = 0;
    float dddxy = 0;
    Ref<PlayerController> plc;
    int tmp_s = 0;
    float timeAttack = 0;
    float dedtimer = 0;
    Ref<Transform> trPlayer;  // "BeeBig"
    Ref<Transform> trThis;
};

}  // namespace bl
