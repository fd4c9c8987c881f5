/*
 * Turns the bird's pose into a clip and a speed on its animation player. Speeds go back to 1 on
 * each call, so a pose that wants another speed sets it after choosing its clip. Without an
 * animation player nothing happens.
 */
#include "player/BirdAnimation.h"

#include "platform/anim/Animation.h"

namespace bl {

void BirdAnimation::play(bool healthGone) {
    Animation* a = model_.get();
    if (!a) return;
    a->setAllSpeeds(1);
    // A clip already playing carries on instead of restarting every frame.
    auto play = [a](const char* clip) {
        if (!(a->isPlaying(clip) && a->current() == clip)) a->play(clip);
    };
    auto fade = [a](const char* clip) { a->crossFade(clip); };
    BirdPose pose = this->pose();
    // With health gone, a pose other than Down starts no clip, so no walk or flap begins over the
    // fall.
    if (healthGone) {
        if (pose == BirdPose::Down) {
            play("Down");
            a->setAllSpeeds(2);
        }
        return;
    }
    switch (pose) {
        case BirdPose::Idle: fade("Idle"); break;
        case BirdPose::Run: fade("WalkFoward"); a->setAllSpeeds(2); break;
        case BirdPose::Walk: fade("WalkFoward"); break;
        case BirdPose::Eat: play("Eat"); break;
        case BirdPose::Peck: fade("Hop"); break;
        case BirdPose::Step: play("WalkFoward"); break;
        case BirdPose::FlapHard: fade("Flap2"); a->setAllSpeeds(3); break;
        case BirdPose::Flap: play("Flap2"); a->setAllSpeeds(1.5f); break;
        case BirdPose::Soar: play("Soar"); break;
        case BirdPose::Dive: fade("Flap1"); break;
        // Its clip is started above, only when health is gone.
        case BirdPose::Down: break;
        case BirdPose::Land: play("Landing"); a->setAllSpeeds(1.5f); break;
    }
}

}  // namespace bl
