#pragma once
// A state-machine animator as far as the game uses it: its playback speed.

#include "platform/core/Component.h"

namespace bl {

class Animator : public Component {
public:
    float speed = 1;
    template <class T> static void describe(T& t) { t.field("speed", &Animator::speed); }
};

}  // namespace bl
