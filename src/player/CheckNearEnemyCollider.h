#pragma once
// A trigger sensor that tells whether an enemy is near the bird.

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace bl {

class CheckNearEnemyCollider : public Component {
public:
    bool nearEnemy = false;

    template <class T> static void describe(T& t) {
        t.field("nearEnemy", &CheckNearEnemyCollider::nearEnemy)
            .template property<int>("enemies", [](const CheckNearEnemyCollider& c) { return c.enemyCount(); });
    }

    int enemyCount() const { return static_cast<int>(Dogs_Enemy.size()); }

    void update() override;
    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;

private:
    // Enemy colliders that entered and have not left yet.
    std::vector<Ref<Collider>> Dogs_Enemy;
};

}  // namespace bl
