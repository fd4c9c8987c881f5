#pragma once
// Receives OnUpdate() from the TimeManager once per frame, while registered.

#include "services/HashCode.h"

namespace bl::TimeManagement {

class IUpdatable {
public:
    virtual ~IUpdatable() = default;
    virtual void OnUpdate() = 0;
    // The dispatcher's bucket key; any int that stays the same for the object's life.
    virtual int GetHashCode() const { return services::addressHashCode(dynamic_cast<const void*>(this)); }
    // Whether `other` is this same object, by the object's own equality.
    virtual bool Equals(const IUpdatable& other) const {
        return dynamic_cast<const void*>(this) == dynamic_cast<const void*>(&other);
    }
};

}  // namespace bl::TimeManagement
