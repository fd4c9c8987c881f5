#pragma once
// A trigger sensor that tells whether an enemy is near the bird, and which one stands within
// reach of a peck.

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vec.h"

namespace bl {

class CheckNearEnemyCollider : public Component {
public:
    bool nearEnemy = false;

    template <class T> static void describe(T& t) {
        t.field("nearEnemy", &CheckNearEnemyCollider::nearEnemy)
            .template property<int>("enemies", [](const CheckNearEnemyCollider& c) { return c.enemyCount(); });
    }

    int enemyCount() const { return static_cast<int>(Dogs_Enemy.size()); }

    // How far from the bird's feet an attack reaches an enemy, across the ground and up or down.
    static constexpr float kStrikeReach = 2.5f;
    // The nearest enemy still standing within the strike reach of `from`: the object that takes
    // the damage, or none. ATTACK shows exactly when there is one.
    GameObject* inReach(Vec3 from) const;

    void update() override;
    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;

private:
    // Enemy colliders that entered and have not left yet.
    std::vector<Ref<Collider>> Dogs_Enemy;
};

}  // namespace bl
