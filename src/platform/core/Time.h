#pragma once
// Frame timing as game code reads it.

namespace bl {

struct Time {
    static constexpr float kFixedStep = 0.02f;

    float deltaTime = 0;          // scaled; kFixedStep inside physics steps
    float unscaledDeltaTime = 0;
    double time = 0;              // scaled seconds since start
    double realtimeSinceStartup = 0;
    long long frameCount = 0;     // 1 in the first frame
    float timeScale = 1;
    int targetFrameRate = 40;
    bool inPhysicsStep = false;
};

}  // namespace bl
