#pragma once
// A timed generator: while the bird walks, every TimeBeginGenerate seconds of real time it
// places its entry's object a few steps to the side of itself. Food is not placed where food or
// water already lies near.

#include "creatures/BotToSpawn.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace bl {

class PlayerController;

class BotGenerate : public Component {
public:
    float TimeGenerate = 0;       // unscaled seconds accumulated
    float TimeBeginGenerate = 0;  // threshold that starts a generation
    BotToSpawn botToSpawn;        // nothing is made while its name is empty
    Ref<Transform> trBots;        // parent of the objects made

    template <class T> static void describe(T& t) {
        t.field("TimeGenerate", &BotGenerate::TimeGenerate)
            .field("TimeBeginGenerate", &BotGenerate::TimeBeginGenerate)
            .field("botToSpawn", &BotGenerate::botToSpawn)
            .field("trBots", &BotGenerate::trBots);
    }

    GameObject* lastCreated() const { return g.get(); }

    void start() override;
    void update() override;

private:
    void Generate();

    Ref<PlayerController> plc;  // found before the first frame
    Ref<GameObject> g;
    float h = 1.1f;  // unit of the random offset
};

}  // namespace bl
