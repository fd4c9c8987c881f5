#pragma once
// Makes a young ally from the young-animal template: an ally from its start, marked as bred,
// with its trigger on and the larger capsule of a newborn.

#include <string>

#include "platform/math/Quat.h"

namespace bl {

class Engine;
class GameObject;

class YoungAlly {
public:
    static constexpr float kNewbornRadius = 1.4f;
    static constexpr Vec3 kNewbornCenter{0, 1.7f, 0.27f};

    // The copy, or null when the template is missing or carries no allyScript.
    static GameObject* create(Engine& engine, const std::string& templatePath, Vec3 position, Quat rotation,
                              bool bred);
};

}  // namespace bl
