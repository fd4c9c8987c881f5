#include "platform/anim/AnimationSystem.h"

#include "platform/anim/Animation.h"
#include "platform/core/Engine.h"

namespace bl {

void AnimationSystem::afterUpdate(Engine& engine) {
    float dt = engine.time().deltaTime;
    for (Animation* a : engine.findObjectsOfType<Animation>())
        if (a->isActiveAndEnabled()) a->advance(dt);
}

}  // namespace bl
