#pragma once
// A scene spawner of the shared spawn table: each attempt picks an allowed entry by weight and
// creates it here, food only where no food or water lies near, animals only below the scene's
// cap and away from other animals. The village or forest choice is fixed before its first frame.

#include <string>
#include <vector>

#include "creatures/BotToSpawn.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vec.h"

namespace bl {

class Engine;
class PlayerController;
class SpawnBotInit;

class SpawnBot : public Component {
public:
    bool isInsideVillage = false;
    // Cap on the objects tagged "Animal" in the scene: before the first frame, the number of the
    // radar's markers; a scene without a radar keeps the value it sets here.
    int max = 0;
    // Seconds between attempts of its own; 0 leaves the attempts to whoever calls CreateBot.
    float createEvery = 0;

    template <class T> static void describe(T& t) {
        t.field("isInsideVillage", &SpawnBot::isInsideVillage)
            .field("max", &SpawnBot::max)
            .field("createEvery", &SpawnBot::createEvery)
            .template property<int>("AllChanches", [](const SpawnBot& s) { return s.AllChanches; })
            .method("CreateBot", &SpawnBot::CreateBot);
    }

    // One spawn attempt.
    void CreateBot();

    // The entry a draw in [0, total weight) picks among the allowed ones, or -1.
    static int pick(const std::vector<BotToSpawn>& table, const std::vector<bool>& allowed, int draw);
    // Smallest squared horizontal distance from `at` to an object tagged "food" or "water".
    static float nearestFoodOrWaterSqr(const Engine& engine, Vec3 at);
    // Removes the mesh renderers of a spawner's marker.
    static void hideMarker(GameObject& spawner);

    const std::vector<bool>& availableBots() const { return AvailableBots; }
    int allChanches() const { return AllChanches; }
    GameObject* lastCreated() const { return g.get(); }

    void start() override;
    void update() override;

private:
    // One try at creating; true when something was made.
    bool attempt();
    bool placeFood(Vec3 at);
    bool placeAnimal(Vec3 at);
    void settle(GameObject& made);

    Ref<PlayerController> plc;
    float d = 0;
    float md = 0;
    Ref<GameObject> g;
    Ref<Transform> trBots;
    Ref<SpawnBotInit> spawnBotInit;
    std::vector<bool> AvailableBots;
    int AllChanches = 0;
    BotToSpawn botToSpawn;
    float sinceAttempt = 0;
    bool failing_ = false;  // the last attempt created nothing
};

}  // namespace bl
