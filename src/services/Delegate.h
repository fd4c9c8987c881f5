#pragma once
// A multicast callback: subscriptions run in the order they were added. A subscription is a
// method bound to a target, or a free function; two are equal when both target and method are,
// so the same method can be removed again or refused a second time.

#include <array>
#include <cstring>
#include <functional>
#include <vector>

namespace bl::services {

template <class... Args>
class Delegate {
public:
    struct Key {
        const void* target = nullptr;
        std::array<unsigned char, 16> method{};
        bool operator==(const Key&) const = default;
    };
    struct Entry {
        Key key;
        std::function<void(Args...)> fn;
    };

    template <class T, class R, class... P> static Entry bind(T* target, R (T::*method)(P...)) {
        return {keyOf(target, method), [target, method](Args... a) { (target->*method)(a...); }};
    }
    static Entry bind(void (*fn)(Args...)) { return {keyOf(nullptr, fn), fn}; }
    // A callable with a key of the caller's choosing: `owner` and `tag` tell it apart.
    static Entry bind(const void* owner, int tag, std::function<void(Args...)> fn) {
        return {keyOf(owner, tag), std::move(fn)};
    }

    void add(Entry e) { entries_.push_back(std::move(e)); }
    // Removes the most recently added equal subscription; false when there is none.
    bool remove(const Key& key) {
        for (auto it = entries_.rbegin(); it != entries_.rend(); ++it)
            if (it->key == key) {
                entries_.erase(std::next(it).base());
                return true;
            }
        return false;
    }
    bool contains(const Key& key) const {
        for (const Entry& e : entries_)
            if (e.key == key) return true;
        return false;
    }
    // Calls the subscriptions present when the call began; an exception ends it there.
    void invoke(Args... args) const {
        if (entries_.empty()) return;
        auto snapshot = entries_;
        for (const Entry& e : snapshot) e.fn(args...);
    }
    bool empty() const { return entries_.empty(); }
    size_t size() const { return entries_.size(); }
    void clear() { entries_.clear(); }

private:
    template <class M> static Key keyOf(const void* target, M method) {
        static_assert(sizeof(M) <= 16, "method pointer too large");
        Key k;
        k.target = target;
        std::memcpy(k.method.data(), &method, sizeof(M));
        return k;
    }
    std::vector<Entry> entries_;
};

}  // namespace bl::services
