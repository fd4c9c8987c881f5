#pragma once
// The dog spawner, carried by the player's body: while the bird walks, every TimeSpawnMax
// seconds of real time it forgets the dogs that are gone or far behind and, below the cap,
// drops a new dog beside the player. The other spawners leave room under the radar's cap for
// as many dogs as it may list, so that the dog mission's dog comes in a full world too.

#include <string>
#include <vector>

#include "creatures/AnimalRoom.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vec.h"

namespace bl {

class PlayerController;

class BotSpawn : public Component, public AnimalRoom {
public:
    float minInstanceDistance = 70;  // a listed dog this far away is forgotten
    // Cap shared by all dog spawners; a new dog comes while the count is not above it.
    static inline int maxBotsInScene = 5;
    float TimeSpawn = 0;     // unscaled seconds since the last attempt
    float TimeSpawnMax = 0;  // seconds between attempts
    std::vector<Ref<GameObject>> spawnBots;
    std::vector<std::string> PrefabNames{"Dog"};  // under "Bots/"
    Ref<GameObject> roads;  // the road's pieces, which a dog is never dropped on

    template <class T> static void describe(T& t) {
        t.field("minInstanceDistance", &BotSpawn::minInstanceDistance)
            .field("TimeSpawn", &BotSpawn::TimeSpawn)
            .field("TimeSpawnMax", &BotSpawn::TimeSpawnMax)
            .field("spawnBots", &BotSpawn::spawnBots)
            .field("PrefabNames", &BotSpawn::PrefabNames).namesTemplate("Bots/")
            .field("roads", &BotSpawn::roads)
            .template property<int>("countBots", [](const BotSpawn& b) { return b.countBots; })
            .method("SpawnBot", &BotSpawn::SpawnBot);
    }

    // One dog attempt.
    void SpawnBot();
    // Where a dog is dropped for a player standing at `player`: 20 units to the side, 5 above,
    // off the roads and never inside the ground.
    Vec3 dropPoint(Vec3 player) const;

    int countBotsValue() const { return countBots; }
    int roomKept() const override { return maxBotsInScene + 1; }
    bool keepsRoomFor(const GameObject& spawner) const override { return &spawner == &gameObject(); }

    void start() override;
    void update() override;

private:
    void forgetGoneAndFar();

    Ref<Transform> player_transform;
    Ref<PlayerController> plc;  // found before the first frame
    float sqrDist = 0;
    Ref<GameObject> g;
    Vec3 posPlayer;
    int countBots = 0;
    float d = 0;
};

}  // namespace bl
