#pragma once
// A map marker that stays over its parent at its own height, facing one fixed way.

#include "platform/core/Component.h"

namespace bl {

class iAmYourMarck : public Component {
public:
    void start() override;
    void update() override;

private:
    Transform* pl = nullptr;  // the parent
};

}  // namespace bl
