#pragma once
// Plays the model's clip for the bird's pose, at the pose's speed. It works on the fields of the
// PlayerController that owns it.

namespace bl {

class PlayerController;

class BirdAnimation {
public:
    explicit BirdAnimation(PlayerController& bird) : bird_(bird) {}

    // Each frame, once the timers have set the pose.
    void play();

private:
    PlayerController& bird_;
};

}  // namespace bl
