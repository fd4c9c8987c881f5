#pragma once
// Receives OnFixedUpdate() from the TimeManager once per physics step, while registered.

#include "services/HashCode.h"

namespace bl::TimeManagement {

class IFixedUpdatable {
public:
    virtual ~IFixedUpdatable() = default;
    virtual void OnFixedUpdate() = 0;
    // The dispatcher's bucket key; any int that stays the same for the object's life.
    virtual int GetHashCode() const { return services::addressHashCode(dynamic_cast<const void*>(this)); }
    // Whether `other` is this same object, by the object's own equality.
    virtual bool Equals(const IFixedUpdatable& other) const {
        return dynamic_cast<const void*>(this) == dynamic_cast<const void*>(&other);
    }
};

}  // namespace bl::TimeManagement
