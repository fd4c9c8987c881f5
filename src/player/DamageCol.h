#pragma once
// Damage to the bird's body from hard hits in flight and from cars, with a push backwards.

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace bl {

class Rigidbody;

class DamageCol : public Component {
public:
    float thrust = 0;  // carried

    template <class T> static void describe(T& t) { t.field("thrust", &DamageCol::thrust); }

    // A collision with `other` began.
    void hit(GameObject& other);
    // `other` entered one of the body's triggers; a car costs once it reaches the body itself.
    void touched(GameObject& other);
    // `other` left one of them.
    void untouched(GameObject& other);

    void start() override;
    void onCollisionEnter(const Collision& collision) override;
    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;

private:
    void pushBack(float impulse);
    bool reachesBody(const GameObject& car) const;

    // A car touching the bird is heard once for each pair of colliders; it costs once, when it
    // reaches the body, for as long as any of them touch.
    struct Touch {
        Ref<GameObject> car;
        int pairs = 0;
        bool hurt = false;
    };
    Touch* touchOf(const GameObject& car);

    Ref<Rigidbody> rb;
    std::vector<Touch> cars_;
};

}  // namespace bl
