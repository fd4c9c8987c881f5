#pragma once
// The boss's own health in the boss fight. The bird's attacks wear it down, and the boss strikes
// back at a bird in its reach; once its health is gone and the marked bee is dead, the fight is
// over and the level is won. While the hive is open the
// fight keeps room for its bees under the radar's cap, and it clears that room when it starts.

#include "creatures/AnimalRoom.h"
#include "creatures/Health.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "player/AttackTarget.h"

namespace bl {

class BotForBossController;
class GameManager;

class BossFight : public Component, public AttackTarget, public Health, public AnimalRoom {
public:
    float healthMax = 300;
    float healthCurrent = 0;  // filled at creation
    Ref<BotForBossController> markedBee;  // its death switches off the hive
    int beeRoom = 8;  // markers kept for the hive's bees while it is open
    float strikeDamage = 2;   // health the bird loses to one strike
    float strikeEvery = 4;    // seconds between strikes
    float strikeReach = 3.5f; // metres from the boss's centre, seen from above

    template <class T> static void describe(T& t) {
        t.field("healthMax", &BossFight::healthMax).field("healthCurrent", &BossFight::healthCurrent)
            .field("markedBee", &BossFight::markedBee).field("beeRoom", &BossFight::beeRoom)
            .field("strikeDamage", &BossFight::strikeDamage).field("strikeEvery", &BossFight::strikeEvery)
            .field("strikeReach", &BossFight::strikeReach);
    }

    void takeDamage(float damage) override { healthCurrent -= damage; }
    float healthFraction() const override { return healthMax > 0 ? healthCurrent / healthMax : 0; }
    bool healthGone() const override { return healthCurrent <= 0; }
    bool over() const;
    // The hive: the marked bee's spawn point, while it is open.
    GameObject* hive() const;
    int roomKept() const override;
    bool keepsRoomFor(const GameObject& spawner) const override { return &spawner == hive(); }

    void awake() override;
    void start() override;
    void update() override;

private:
    void makeRoom();
    void strike(float dt);

    Ref<GameManager> gm;
    bool won = false;
    float sinceStrike = 0;
};

}  // namespace bl
