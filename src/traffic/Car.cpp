/*
 * Prepares a traffic car in start, then lets update run next_wp at intervals instead of every
 * frame. next_wp moves current_wp along the graph and sets the agent's speed, so the wp list
 * matters only for the first pick. The flag inBrakeZone is only read here; brake zones write it.
 */
#include "traffic/Car.h"

#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace bl {

void Car::start() {
    wp = {};
    for (WP* w : engine().findObjectsOfType<WP>()) wp.emplace_back(w);
    // A waypoint already given to the car is kept; only a car without one draws from the scene's
    // list.
    if (!current_wp.get() && !wp.empty()) {
        int pick = engine().random().range(0, static_cast<int>(wp.size()));
        current_wp = &wp[static_cast<size_t>(pick)]->gameObject();
    }
    navigationAgent = getComponent<NavMeshAgent>();
    NavMeshAgent* agent = navigationAgent.get();
    if (!agent) {
        engine().log().warning("Car " + gameObject().name() + " has no navigation agent");
        return;
    }
    // Switching the agent off and on puts it back on the mesh where the car now stands.
    agent->setEnabled(false);
    agent->setEnabled(true);
    agent->updateRotation = true;
    if (agent->areaMask == 0) {
        engine().destroy(gameObject());
        return;
    }
    if (botType == BotType::Civil) {
        // RDLs[0] is 4, so a civil car counts as arrived with less than 4 units left to go.
        RemainingDistanceLimit = RDLs[0];
        agent->acceleration = 40;
    }
}

void Car::update() {
    ChaseTimer += engine().time().deltaTime;
    if (ChaseTimer > kCheckEvery) {
        next_wp();
        ChaseTimer = 0;
    }
}

void Car::next_wp() {
    if (botType != BotType::Civil) return;
    NavMeshAgent* agent = navigationAgent.get();
    if (!agent) return;
    GameObject* at = current_wp.get();
    // A waypoint without a WP has no successors: the car stays on its last destination.
    WP* here = at ? at->getComponent<WP>() : nullptr;
    if (here && agent->isOnNavMesh() && agent->remainingDistance() < RemainingDistanceLimit) {
        std::vector<GameObject*> next;
        for (const Ref<GameObject>& n : here->next_wps)
            if (GameObject* g = n.get()) next.push_back(g);
        if (!next.empty()) {
            GameObject* to = next[static_cast<size_t>(engine().random().range(0, static_cast<int>(next.size())))];
            current_wp = to;
            agent->setDestination(to->transform().position());
        }
    }
    // Set on every check, arrived or not, so a brake zone changes the speed from 8 to 4 within
    // about 0.2 seconds.
    agent->speed = inBrakeZone ? kBrakeSpeed : kCivilSpeed;
}

void Car::onTriggerEnter(Collider& other) {
    if (!other.gameObject().compareTag("car")) return;
    Rigidbody* body = other.attachedRigidbody();
    NavMeshAgent* agent = navigationAgent.get();
    // Leaves the velocity relative to the other body: 8 against 5 in the same direction gives 3.
    if (body && agent) agent->setVelocity(agent->velocity() - body->velocity());
}

}  // namespace bl
