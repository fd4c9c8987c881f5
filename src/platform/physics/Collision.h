#pragma once
// The other side of a collision, as a contact report gives it.

#include "platform/math/Vec.h"

namespace bl {

class Collider;
class GameObject;
class Rigidbody;

struct Collision {
    Collider* collider = nullptr;
    GameObject* gameObject = nullptr;
    Rigidbody* rigidbody = nullptr;
    float impulse = 0;  // total normal impulse of the contact, N s
    Vec3 point, normal;
};

}  // namespace bl
