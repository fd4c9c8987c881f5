#pragma once
// The boss of the boss fight: a herd animal whose start-up only slows every clip to a twentieth
// of its speed, so the giant moves with weight. It keeps no start point and finds no bird, so it
// is set up neutral and idles or wanders around the world's origin.

#include "herd/allyScript.h"

namespace bl {

class BossController : public allyScript {
public:
    static constexpr float kClipSpeed = 0.05f;

    template <class T> static void describe(T& t) { allyScript::describe(t); }

    void start() override;
};

}  // namespace bl
