#pragma once
// Turns a map arrow with the player: its heading is the player's, turned about.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace bl {

class Map_ArrowRotator : public Component {
public:
    void start() override;
    void update() override;

private:
    Ref<GameObject> playerTransform;  // the object "Player"
};

}  // namespace bl
