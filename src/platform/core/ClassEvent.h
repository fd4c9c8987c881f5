#pragma once
// A class-wide multicast event: the class declares `static inline const ClassEvent<...> Name;`
// and reaches the subscribers with `Name(engine)`. They belong to that engine and end with it, so
// no handler outlives the run it was made in, and every test's engine starts with none.
// The subscribers are a CallbackList, with its rules: the same handler twice is two entries, a
// removed scene object or component is dropped instead of called.

#include "platform/core/CallbackList.h"
#include "platform/core/ClassState.h"

namespace bl {

class Engine;

// The subscribers of one class-wide event in one engine.
template <class... Args>
class EventSubscribers : public ClassState, public CallbackList<Args...> {};

template <class... Args>
class ClassEvent {
public:
    using Subscribers = EventSubscribers<Args...>;
    // This event's subscribers in `engine`, made empty on first use.
    template <class E = Engine>
    Subscribers& operator()(E& engine) const {
        return engine.template classState<Subscribers>(this);
    }
};

}  // namespace bl
