#pragma once
// The bird's body as its parts move it: the body object the content names, its transform and
// its rigidbody.

#include "platform/core/Ref.h"
#include "platform/math/Vec.h"

namespace bl {

class GameObject;
class Rigidbody;
class Transform;

class BirdBody {
public:
    // `object` is the controller's field, which content may set at any time before the start.
    explicit BirdBody(const Ref<GameObject>& object) : object_(object) {}

    // Finds the body's rigidbody.
    void findRigidbody();

    GameObject* object() const { return object_.get(); }
    Transform* transform() const;
    Rigidbody* rigidbody() const { return rigidbody_.get(); }
    // The rigidbody's velocity; zero without one.
    Vec3 velocity() const;
    void setVelocity(Vec3 v);
    void setGravity(bool on);

private:
    const Ref<GameObject>& object_;
    Ref<Rigidbody> rigidbody_;
};

}  // namespace bl
