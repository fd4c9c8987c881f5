#pragma once
// Advances every active animation player once a frame, after the frame's updates, on scaled
// time. Players far from every camera, or with no camera, pose the parts the game does not read
// on fewer frames (see Animation::keepExact).

#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/core/Ref.h"
#include "platform/math/Vec.h"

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
    unsigned nextPhase_ = 0;
    std::vector<Vec3> cameras_;  // where the active cameras are this frame
};

}  // namespace bl
