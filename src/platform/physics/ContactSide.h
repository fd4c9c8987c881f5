#pragma once

#include <string>

#include "platform/physics/PhysicsId.h"

namespace bl {

// One collider of a contact, as it was when the event was made.
struct ContactSide {
    ColliderId collider;
    void* owner = nullptr;
    void* bodyOwner = nullptr;
    std::string tag;
    int layer = 0;
    bool isTrigger = false;

    bool operator==(const ContactSide&) const = default;
};

}  // namespace bl
