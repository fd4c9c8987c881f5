#pragma once
// A trigger sensor on the bird: remembers the one object that matters for eating and attacks,
// collects mission pickups and raises their class-wide events, and shows the attack button when
// an enemy is near and no food is in reach.

#include <string>

#include "platform/core/ClassEvent.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "player/TaskType.h"

namespace bl {

class CheckNearEnemyCollider;

class PlayerTriggerCollider : public Component {
public:
    using MethodEat = bool(TaskType progressType, int count);
    using NextTarget = void();
    using FindObjects = bool(TaskType _type, int _neededProgress);
    using GetBoss = bool(TaskType _type, int _neededProgress);

    // (GoToTarget, 1) for each "Target" entered.
    static inline const ClassEvent<TaskType, int> GoToTargetMission;
    // After every second "Target" the same sensor entered.
    static inline const ClassEvent<> NextTargets;
    // (FindObjects, 1) for each "FindObject" entered.
    static inline const ClassEvent<TaskType, int> findObjects;
    // (FindObjectForTime, 1) for each "GetBoss" entered.
    static inline const ClassEvent<TaskType, int> FindObjectForGetBoss;

    std::string coltag;  // "" for none; "null" after the distance reset
    Ref<GameObject> colobj;
    float freezet = 0;  // seconds in which the remembered object is tested for distance
    float d = 0;
    Ref<GameObject> btnAttack;

    template <class T> static void describe(T& t) {
        t.field("coltag", &PlayerTriggerCollider::coltag)
            .field("colobj", &PlayerTriggerCollider::colobj)
            .field("freezet", &PlayerTriggerCollider::freezet)
            .field("d", &PlayerTriggerCollider::d)
            .field("btnAttack", &PlayerTriggerCollider::btnAttack)
            .template property<bool>("is_food", [](const PlayerTriggerCollider& p) { return p.is_food; })
            .template property<int>("target", [](const PlayerTriggerCollider& p) { return p.target; })
            .template property<int>("count_findObject",
                                    [](const PlayerTriggerCollider& p) { return p.count_findObject; });
    }

    // What a contact report of `other` means to the sensor.
    void entered(GameObject& other);
    void stayed(GameObject& other);
    void left(GameObject& other);

    bool isFood() const { return is_food; }
    int targetsEntered() const { return target; }
    int findObjectsEntered() const { return count_findObject; }

    // The enemy within reach of the bird's attacks, which ATTACK promises to hit, or none.
    GameObject* enemyInReach() const;
    // Forgets the remembered object, as when it was left.
    void forget();

    void start() override;
    void update() override;
    void onTriggerEnter(Collider& other) override;
    void onTriggerStay(Collider& other) override;
    void onTriggerExit(Collider& other) override;

private:
    void forgetFarObject();
    void enterTarget(GameObject& other);
    void enterFindObject(GameObject& other);
    void enterGetBoss(GameObject& other);
    void pay(int coins);

    bool is_food = false;
    int target = 0;
    int count_findObject = 0;
    Ref<CheckNearEnemyCollider> checkNearEnemyCollider;
};

}  // namespace bl
