#pragma once
// A multicast callback list, the one the engine and the game use. Subscriptions run in the order
// they were added; two are equal when both target and method (or owner and tag) are, so the same
// one can be removed again or refused a second time. Unsubscribing removes the last equal one.
// A raise calls the subscriptions present when it began, even if they unsubscribe during it, but
// one whose target is a scene object or component that has been removed is dropped instead of
// called, and a raise ends as soon as a handler destroys the list itself (its owner).

#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "platform/core/Ref.h"

namespace bl {

template <class... Args>
class CallbackList {
public:
    using Handler = std::function<bool(Args...)>;

    struct Key {
        const void* target = nullptr;
        std::array<unsigned char, 16> method{};
        bool operator==(const Key&) const = default;
    };
    // One subscription: its key, the handler, and whether its target still lives when the target
    // is something a handle can follow.
    struct Entry {
        Key key;
        bool tracked = false;
        std::weak_ptr<char> alive;
        Handler fn;

        bool live() const { return !tracked || !alive.expired(); }
    };

    // A method of `target`; a method's own result, if any, is what the raise reports.
    template <class T, class R, class... P> static Entry bind(T* target, R (T::*method)(P...)) {
        return tracking(target, {keyOf(target, method), false, {}, [target, method](Args... a) {
                                     if constexpr (std::is_same_v<R, void>) {
                                         (target->*method)(a...);
                                         return true;
                                     } else {
                                         return static_cast<bool>((target->*method)(a...));
                                     }
                                 }});
    }
    static Entry bind(void (*fn)(Args...)) {
        return {keyOf(nullptr, fn), false, {}, [fn](Args... a) {
                    fn(a...);
                    return true;
                }};
    }
    // A callable with a key of the caller's choosing: `owner` and `tag` tell it apart, and an
    // owner that is a scene object or component is followed like a target.
    template <class T> static Entry bind(T* owner, int tag, std::function<void(Args...)> fn) {
        return tracking(owner, {keyOf(owner, tag), false, {}, [fn = std::move(fn)](Args... a) {
                                    fn(a...);
                                    return true;
                                }});
    }

    CallbackList() = default;
    // A copy is a list of its own: a raise of the original does not end when the copy goes.
    CallbackList(const CallbackList& o) : entries_(o.entries_) {}
    CallbackList& operator=(const CallbackList& o) {
        entries_ = o.entries_;
        return *this;
    }

    void add(Entry e) { entries_.push_back(std::make_shared<Entry>(std::move(e))); }
    template <class T, class R> void subscribe(T* target, R (T::*method)(Args...)) { add(bind(target, method)); }
    template <class T, class R> void unsubscribe(T* target, R (T::*method)(Args...)) {
        remove(keyOf(target, method));
    }
    // Removes the most recently added equal subscription; false when there is none.
    bool remove(const Key& key) {
        for (auto it = entries_.rbegin(); it != entries_.rend(); ++it)
            if ((*it)->key == key) {
                entries_.erase(std::next(it).base());
                return true;
            }
        return false;
    }
    bool contains(const Key& key) const {
        for (const auto& e : entries_)
            if (e->key == key) return true;
        return false;
    }

    // Calls every live subscription present now; the last result, or false when none ran. An
    // exception ends the raise there.
    bool raise(Args... args) {
        std::erase_if(entries_, [](const auto& e) { return !e->live(); });
        if (entries_.empty()) return false;
        auto snapshot = entries_;
        std::weak_ptr<char> list = life_;
        bool last = false;
        for (auto& e : snapshot) {
            if (!e->live()) continue;
            last = e->fn(args...);
            if (list.expired()) break;
        }
        return last;
    }

    bool empty() const { return entries_.empty(); }
    size_t size() const { return entries_.size(); }
    void clear() { entries_.clear(); }

private:
    template <class T> static Entry tracking(T* target, Entry e) {
        if constexpr (std::is_base_of_v<Trackable, std::remove_cv_t<T>>) {
            if (target) {
                e.tracked = true;
                e.alive = static_cast<const Trackable*>(target)->token();
            }
        }
        return e;
    }
    template <class M> static Key keyOf(const void* target, M method) {
        static_assert(sizeof(M) <= 16, "method pointer too large");
        Key k;
        k.target = target;
        std::memcpy(k.method.data(), &method, sizeof(M));
        return k;
    }

    std::vector<std::shared_ptr<Entry>> entries_;
    std::shared_ptr<char> life_ = std::make_shared<char>(0);
};

}  // namespace bl
