#include "platform/anim/AnimationSystem.h"

#include <algorithm>

#include "platform/anim/Animation.h"
#include "platform/core/Engine.h"

namespace bl {

void AnimationSystem::add(Animation& a) {
    a.listed_ = true;
    if (a.inList_) return;
    a.inList_ = true;
    if (!players_.empty())
        if (Animation* last = players_.back().get(); last && !Engine::inSceneOrder(*last, a)) unsorted_ = true;
    players_.emplace_back(&a);
}

// Left in place until the next frame's pass drops it: many players leave together at once.
void AnimationSystem::remove(Animation& a) { a.listed_ = false; }

void AnimationSystem::afterUpdate(Engine& engine) {
    float dt = engine.time().deltaTime;
    std::erase_if(players_, [](const Ref<Animation>& r) {
        Animation* a = r.get();
        if (a && !a->listed_) a->inList_ = false;
        return !a || !a->inList_;
    });
    if (unsorted_) {
        std::stable_sort(players_.begin(), players_.end(), [](const Ref<Animation>& a, const Ref<Animation>& b) {
            return Engine::inSceneOrder(*a, *b);
        });
        unsorted_ = false;
    }
    // The players of this frame: one enabled during the pass waits for the next frame.
    size_t n = players_.size();
    for (size_t i = 0; i < n && i < players_.size(); ++i) {
        Animation* a = players_[i].get();
        if (!a || a->isBeingRemoved()) continue;
        const GameObject& o = a->gameObject();
        if (o.isLive() && !o.isBeingRemoved() && o.activeInHierarchy() && a->isActiveAndEnabled()) a->advance(dt);
    }
}

}  // namespace bl
