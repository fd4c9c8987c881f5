#pragma once
// Marks a class as taking part in the lifetime registry.

namespace bl::LifetimeManagement {

class ILifetimeBase {
public:
    virtual ~ILifetimeBase() = default;
};

}  // namespace bl::LifetimeManagement
