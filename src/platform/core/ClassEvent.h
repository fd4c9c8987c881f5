#pragma once
// A class-wide multicast event: the class declares `static inline const ClassEvent<...> Name;`
// and reaches the subscribers with `Name(engine)`. They belong to that engine and end with it, so
// no handler outlives the run it was made in, and every test's engine starts with none.
// Subscribing the same handler twice adds two entries; unsubscribing removes the last matching
// one; a raise calls the subscribers present when it began, even if they unsubscribe during it.
// A subscriber that is a scene object or component and has been removed without unsubscribing is
// dropped instead of called.

#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/ClassState.h"
#include "platform/core/Ref.h"

namespace bl {

class Engine;

// The subscribers of one class-wide event in one engine.
template <class... Args>
class EventSubscribers : public ClassState {
public:
    using Handler = std::function<bool(Args...)>;

    // A handler bound to an object's member function; matched by object and method.
    template <class T, class R>
    void subscribe(T* target, R (T::*method)(Args...)) {
        std::weak_ptr<char> alive;
        bool tracked = false;
        if constexpr (std::is_base_of_v<Trackable, T>) {
            alive = static_cast<const Trackable*>(target)->token();
            tracked = true;
        }
        entries_.push_back(std::make_shared<Entry>(Entry{keyOf(target, method), tracked, alive, [target, method](Args... a) {
            if constexpr (std::is_same_v<R, void>) {
                (target->*method)(a...);
                return true;
            } else {
                return static_cast<bool>((target->*method)(a...));
            }
        }}));
    }
    template <class T, class R>
    void unsubscribe(T* target, R (T::*method)(Args...)) {
        auto key = keyOf(target, method);
        for (auto it = entries_.rbegin(); it != entries_.rend(); ++it)
            if ((*it)->key == key) {
                entries_.erase(std::next(it).base());
                return;
            }
    }
    // Calls every subscriber present now; the last result, or false when there were none.
    bool raise(Args... args) {
        std::erase_if(entries_, [](const auto& e) { return e->tracked && e->alive.expired(); });
        auto snapshot = entries_;
        bool last = false;
        for (auto& e : snapshot)
            if (!e->tracked || !e->alive.expired()) last = e->fn(args...);
        return last;
    }
    size_t size() const { return entries_.size(); }
    void clear() { entries_.clear(); }

private:
    struct Key {
        const void* target = nullptr;
        std::array<unsigned char, 16> method{};
        bool operator==(const Key&) const = default;
    };
    struct Entry {
        Key key;
        bool tracked;
        std::weak_ptr<char> alive;
        Handler fn;
    };
    template <class T, class M>
    static Key keyOf(T* target, M method) {
        static_assert(sizeof(M) <= 16, "member function pointer too large");
        Key k;
        k.target = target;
        std::memcpy(k.method.data(), &method, sizeof(M));
        return k;
    }
    std::vector<std::shared_ptr<Entry>> entries_;
};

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
