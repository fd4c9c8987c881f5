#include "platform/anim/AnimationSystem.h"

#include <algorithm>
#include <limits>

#include "platform/anim/Animation.h"
#include "platform/core/Engine.h"
#include "platform/view/CameraView.h"

namespace bl {

namespace {

// Players nearer a camera than this pose every part at every frame; each doubling of the
// distance halves how often they pose the parts the game does not read, down to every 8th frame,
// as with no camera. At 40 frames a second that is 5 poses a second beyond 120 m.
constexpr float kEveryFrameDistance = 30;
constexpr int kLongestInterval = 8;

int poseInterval(Vec3 at, const std::vector<Vec3>& cameras) {
    if (cameras.empty()) return kLongestInterval;
    float nearest = std::numeric_limits<float>::max();
    for (Vec3 c : cameras) nearest = std::min(nearest, (c - at).sqrLength());
    int interval = 1;
    for (float reach = kEveryFrameDistance; interval < kLongestInterval && nearest > reach * reach; reach *= 2)
        interval *= 2;
    return interval;
}

}  // namespace

void AnimationSystem::add(Animation& a) {
    a.listed_ = true;
    if (a.inList_) return;
    a.inList_ = true;
    a.phase_ = static_cast<uint8_t>(nextPhase_++ % kLongestInterval);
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
    cameras_.clear();
    for (const CameraView* c : engine.findObjectsOfType<CameraView>())
        if (c->isActiveAndEnabled()) cameras_.push_back(c->transform().position());
    const auto frame = static_cast<uint64_t>(engine.time().frameCount);
    // The players of this frame: one enabled during the pass waits for the next frame.
    size_t n = players_.size();
    for (size_t i = 0; i < n && i < players_.size(); ++i) {
        Animation* a = players_[i].get();
        if (!a || a->isBeingRemoved()) continue;
        const GameObject& o = a->gameObject();
        if (o.isLive() && !o.isBeingRemoved() && o.activeInHierarchy() && a->isActiveAndEnabled()) {
            const int interval = poseInterval(a->transform().position(), cameras_);
            a->advance(dt, (frame + a->phase_) % static_cast<uint64_t>(interval) == 0);
        }
    }
}

}  // namespace bl
