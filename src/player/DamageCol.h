#pragma once
// Damage to the bird's body from hard hits in flight and from cars, with a push backwards.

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
    // `other` entered one of the body's triggers.
    void touched(GameObject& other);

    void start() override;
    void onCollisionEnter(const Collision& collision) override;
    void onTriggerEnter(Collider& other) override;

private:
    void pushBack(float impulse);

    Ref<Rigidbody> rb;
};

}  // namespace bl
