#pragma once
// Advances every active animation player once a frame, after the frame's updates, on scaled
// time.

#include "platform/core/EngineSystem.h"

namespace bl {

class AnimationSystem : public EngineSystem {
public:
    explicit AnimationSystem(Engine&) {}
    void afterUpdate(Engine& engine) override;
};

}  // namespace bl
