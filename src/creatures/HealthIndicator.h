#pragma once
// A two-part health bar over a bot that turns to look at the scene object named "Camera".

#include "creatures/BotController.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace bl {

class HealthIndicator : public Component {
public:
    Ref<BotController> botc;
    Ref<Transform> ind;   // the filled part
    Ref<Transform> indb;  // the empty part
    float proc = 0;       // health fraction shown

    template <class T> static void describe(T& t) {
        t.field("botc", &HealthIndicator::botc)
            .field("ind", &HealthIndicator::ind)
            .field("indb", &HealthIndicator::indb)
            .field("proc", &HealthIndicator::proc);
    }

    void awake() override;
    void update() override;

private:
    Ref<GameObject> p;
};

}  // namespace bl
