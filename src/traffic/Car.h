#pragma once
// A traffic car of the open world. It drives the navigation mesh with its agent; a civil car goes
// from waypoint to waypoint of the graph, picking one of the successors at random each time it
// arrives, and slows down inside brake zones. Criminal and police cars get no destinations here.

#include <cstdint>
#include <vector>

#include "platform/content/EnumNames.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/nav/NavMeshAgent.h"
#include "traffic/WP.h"

namespace bl {

class Car : public Component {
public:
    enum class BotType : int32_t { Civil = 0, Criminal = 1, Police = 2 };

    Ref<GameObject> current_wp;  // the waypoint it is heading for
    bool inBrakeZone = false;
    BotType botType = BotType::Civil;
    Ref<NavMeshAgent> navigationAgent;
    std::vector<Ref<WP>> wp;  // every waypoint of the scene

    template <class T> static void describe(T& t) {
        t.field("current_wp", &Car::current_wp)
            .field("inBrakeZone", &Car::inBrakeZone)
            .field("botType", &Car::botType)
            .template property<float>("RemainingDistanceLimit", [](const Car& c) { return c.RemainingDistanceLimit; });
    }

    // The waypoint check: a civil car that has arrived heads for a random successor; its speed
    // follows the brake zone.
    void next_wp();

    void start() override;
    void update() override;
    void onTriggerEnter(Collider& other) override;

private:
    static constexpr float kCivilSpeed = 8;
    static constexpr float kBrakeSpeed = 4;
    static constexpr float kCheckEvery = 0.2f;

    float RemainingDistanceLimit = 0;
    float RDLs[3] = {4, 8, 6};
    float ChaseTimer = 0;
};

template <> struct EnumNames<Car::BotType> {
    static constexpr std::pair<Car::BotType, const char*> values[] = {
        {Car::BotType::Civil, "Civil"}, {Car::BotType::Criminal, "Criminal"}, {Car::BotType::Police, "Police"}};
};

}  // namespace bl
