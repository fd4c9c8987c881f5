#pragma once
// A fixed spawn point: on its timer it may create a bot here while the player is inside a
// distance band around it, away from the bots it made before. The bots are its children.

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace bl {

class BotSpawnPoint : public Component {
public:
    float MaxInstanceDistance = 180;
    float MinInstanceDistance = 70;
    int MaxBotsInSpawnPoint = 7;  // cap on the live bots all points made together
    float Timer = 1;              // seconds between attempts
    int RandomInstancePercent = 50;
    std::vector<std::string> PrefabNames{"botMan", "botHuman"};  // under "Bots/"
    std::vector<Ref<GameObject>> bots;  // made by this point

    template <class T> static void describe(T& t) {
        t.field("MaxInstanceDistance", &BotSpawnPoint::MaxInstanceDistance)
            .field("MinInstanceDistance", &BotSpawnPoint::MinInstanceDistance)
            .field("MaxBotsInSpawnPoint", &BotSpawnPoint::MaxBotsInSpawnPoint)
            .field("Timer", &BotSpawnPoint::Timer)
            .field("RandomInstancePercent", &BotSpawnPoint::RandomInstancePercent)
            .field("PrefabNames", &BotSpawnPoint::PrefabNames).namesTemplate("Bots/")
            .field("bots", &BotSpawnPoint::bots)
            .template property<int>("rnd", [](const BotSpawnPoint& p) { return p.rnd; });
    }

    // The bots made by every spawn point of the engine, shared across its scenes; each point
    // clears it at start.
    static std::vector<Ref<GameObject>>& Bots(Engine& engine);

    int rndValue() const { return rnd; }

    void start() override;
    void update() override;

private:
    void CreateBot();
    bool playerInBand();
    float nearestOwnBot();
    static void forgetGone(std::vector<Ref<GameObject>>& list);

    Ref<Transform> pltr;
    float d = 0, md = 0;
    float t = 0;
    Ref<GameObject> g;
    int rnd = 0;
};

}  // namespace bl
