#pragma once
// Receives OnLateUpdate() from the TimeManager once per frame, after all ordinary frame work, while registered.

#include "services/HashCode.h"

namespace bl::TimeManagement {

class ILateUpdatable {
public:
    virtual ~ILateUpdatable() = default;
    virtual void OnLateUpdate() = 0;
    // The dispatcher's bucket key; any int that stays the same for the object's life.
    virtual int GetHashCode() const { return services::addressHashCode(dynamic_cast<const void*>(this)); }
    // Whether `other` is this same object, by the object's own equality.
    virtual bool Equals(const ILateUpdatable& other) const {
        return dynamic_cast<const void*>(this) == dynamic_cast<const void*>(&other);
    }
};

}  // namespace bl::TimeManagement
