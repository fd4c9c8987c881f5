#pragma once
// Advances every active animation player once a frame, after the frame's updates, on scaled
// time.

#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/core/Ref.h"

namespace bl {

class Animation;

class AnimationSystem : public EngineSystem {
public:
    explicit AnimationSystem(Engine&) {}
    void afterUpdate(Engine& engine) override;

    // Players join while enabled on an active object; they are advanced in scene order.
    void add(Animation& a);
    void remove(Animation& a);

private:
    std::vector<Ref<Animation>> players_;
    bool unsorted_ = false;
};

}  // namespace bl
