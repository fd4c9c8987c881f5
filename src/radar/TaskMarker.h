#pragma once
// A marker on the radar's dial for what the active mission task asks for: the nearest gem, ring,
// totem, dog or food, or the boss once its fight is on and then the queen bee. Beyond the dial's
// reach it waits on the rim in the target's direction, so a player always knows which way to go.

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vec.h"

namespace bl {

class Radar;

class TaskMarker : public Component {
public:
    template <class T> static void describe(T&) {}

    // What the active task asks the bird to reach next, or none.
    GameObject* target() const;

    void start() override;
    void lateUpdate() override;

private:
    GameObject* nearestTagged(const std::string& tag) const;
    GameObject* nearestDog() const;
    GameObject* nearestFood() const;
    GameObject* boss() const;

    Ref<Radar> radar;
    Ref<Transform> bird;
    Color shown{1, 1, 1, 1};  // the image's own colour
};

}  // namespace bl
