#pragma once
// The scene's group of spawners: the village they test against and the spawn table they share.

#include <vector>

#include "creatures/BotToSpawn.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace bl {

class SpawnBotInit : public Component {
public:
    Ref<Transform> VillageCenter;  // its sphere collider's radius is the village's
    float VillageRadiusSqr = 0;
    std::vector<BotToSpawn> botsToSpawn{{"botHuman", 3}, {"botMan", 3}};

    template <class T> static void describe(T& t) {
        t.field("VillageCenter", &SpawnBotInit::VillageCenter)
            .field("VillageRadiusSqr", &SpawnBotInit::VillageRadiusSqr)
            .field("botsToSpawn", &SpawnBotInit::botsToSpawn);
    }

    void awake() override;
};

}  // namespace bl
