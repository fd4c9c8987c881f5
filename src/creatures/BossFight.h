#pragma once
// The boss's own health in the boss fight. The bird's attacks wear it down; once it is gone and
// the marked bee is dead, the fight is over and the level is won.

#include "creatures/Health.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "player/AttackTarget.h"

namespace bl {

class BotForBossController;
class GameManager;

class BossFight : public Component, public AttackTarget, public Health {
public:
    float healthMax = 300;
    float healthCurrent = 0;  // filled at creation
    Ref<BotForBossController> markedBee;  // its death switches off the hive

    template <class T> static void describe(T& t) {
        t.field("healthMax", &BossFight::healthMax).field("healthCurrent", &BossFight::healthCurrent)
            .field("markedBee", &BossFight::markedBee);
    }

    void takeDamage(float damage) override { healthCurrent -= damage; }
    float healthFraction() const override { return healthMax > 0 ? healthCurrent / healthMax : 0; }
    bool healthGone() const override { return healthCurrent <= 0; }
    bool over() const;

    void awake() override;
    void update() override;

private:
    Ref<GameManager> gm;
    bool won = false;
};

}  // namespace bl
