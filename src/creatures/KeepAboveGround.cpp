/*
 * Looks up the terrain and body once, then checks the height after each frame's updates; without a
 * terrain it does nothing.
 */
#include "creatures/KeepAboveGround.h"

#include "platform/core/Engine.h"
#include "platform/physics/Rigidbody.h"
#include "platform/terrain/Terrain.h"

namespace bl {

void KeepAboveGround::start() {
    ground = engine().findObjectOfType<Terrain>();
    body = getComponent<Rigidbody>();
}

void KeepAboveGround::lateUpdate() {
    const Terrain* t = ground.get();
    if (!t) return;
    Vec3 p = transform().position();
    float h = t->heightAt(p.x, p.z);
    if (p.y >= h - tolerance) return;
    transform().setPosition({p.x, h, p.z});
    if (Rigidbody* rb = body.get()) {
        Vec3 v = rb->velocity();
        // Only downward speed is cancelled, so a jump or sideways motion carries on.
        if (v.y < 0) rb->setVelocity({v.x, 0, v.z});
    }
}

}  // namespace bl
