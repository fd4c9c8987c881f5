/*
 * Reaches the bird's body through the controller's object reference and copes with its absence:
 * reads give null or zero, writes do nothing.
 */
#include "player/BirdBody.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Rigidbody.h"

namespace bl {

void BirdBody::findRigidbody() {
    GameObject* o = object();
    // Kept until the next call, so a body set later needs another.
    rigidbody_ = o ? o->getComponent<Rigidbody>() : nullptr;
}

Transform* BirdBody::transform() const {
    GameObject* o = object();
    return o ? &o->transform() : nullptr;
}

Vec3 BirdBody::velocity() const {
    Rigidbody* rb = rigidbody();
    return rb ? rb->velocity() : Vec3{};
}

void BirdBody::setVelocity(Vec3 v) {
    if (Rigidbody* rb = rigidbody()) rb->setVelocity(v);
}

void BirdBody::setGravity(bool on) {
    if (Rigidbody* rb = rigidbody()) rb->useGravity = on;
}

}  // namespace bl
