#pragma once
// Objects owned by id, walked in id order and found by id in constant time. Ids only grow, so a
// newcomer goes at the end; a removal leaves a hole, closed once holes make up half the slots.
// A herd steps thousands of bodies and looks up thousands of colliders each step: an ordered map
// made that a walk down a tree for each.

#include <cassert>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace bl {

template <class T> class IdMap {
public:
    T* find(uint32_t id) const {
        auto it = index_.find(id);
        return it == index_.end() ? nullptr : slots_[it->second].item.get();
    }

    T& add(uint32_t id, std::unique_ptr<T> item) {
        assert((slots_.empty() || slots_.back().id < id) && "ids only grow");
        index_.emplace(id, slots_.size());
        slots_.push_back({id, std::move(item)});
        return *slots_.back().item;
    }

    // Gives the object up (nothing if the id is unknown). Never while walking the map.
    std::unique_ptr<T> take(uint32_t id) {
        auto it = index_.find(id);
        if (it == index_.end()) return nullptr;
        std::unique_ptr<T> item = std::move(slots_[it->second].item);
        index_.erase(it);
        if (++holes_ * 2 > slots_.size()) compact();
        return item;
    }

    size_t size() const { return index_.size(); }

    // Calls f(T&) for each object in id order; f must not add or take any.
    template <class F> void forEach(F&& f) {
        for (const Slot& s : slots_)
            if (s.item) f(*s.item);
    }

private:
    struct Slot {
        uint32_t id;
        std::unique_ptr<T> item;
    };

    void compact() {
        std::erase_if(slots_, [](const Slot& s) { return !s.item; });
        index_.clear();
        for (size_t i = 0; i < slots_.size(); ++i) index_.emplace(slots_[i].id, i);
        holes_ = 0;
    }

    std::vector<Slot> slots_;
    std::unordered_map<uint32_t, size_t> index_;
    size_t holes_ = 0;
};

}  // namespace bl
