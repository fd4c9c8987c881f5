#pragma once
// Keeps its object facing the camera on screen.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace bl {

class lookatCam : public Component {
public:
    void start() override;
    void update() override;

private:
    Ref<GameObject> cam;
};

}  // namespace bl
