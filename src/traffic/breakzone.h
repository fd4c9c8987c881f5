#pragma once
// A trigger volume at a crossing where traffic cars slow down.

#include "platform/core/Component.h"

namespace bl {

class breakzone : public Component {
public:
    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;
};

}  // namespace bl
