#pragma once
// The bird's pose, which every part sets for what the bird is doing, and the model's clip for
// it, played at the pose's speed. The pose is kept in the controller's `animstate` field, which
// content and probes see; only this writes it.

#include "platform/core/Ref.h"
#include "player/BirdPose.h"

namespace bl {

class Animation;

class BirdAnimation {
public:
    // `pose` is the controller's `animstate`, `model` its animation player (found when it wakes).
    BirdAnimation(int& pose, const Ref<Animation>& model) : pose_(pose), model_(model) {}

    BirdPose pose() const { return static_cast<BirdPose>(pose_); }
    void setPose(BirdPose p) { pose_ = static_cast<int>(p); }

    // Each frame, once the timers have set the pose. A bird whose health is gone only falls over.
    void play(bool healthGone);

private:
    int& pose_;
    const Ref<Animation>& model_;
};

}  // namespace bl
