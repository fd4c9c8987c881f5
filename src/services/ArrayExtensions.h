#pragma once
// Array utilities: random picks, a membership test, and a transform's children. Random picks use
// the engine's one generator, so seeded runs repeat.

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"

namespace bl::LifetimeManagement::ArrayExtensions {

inline Random& generator() {
    Engine* e = Engine::current();
    if (!e) throw std::logic_error("random picks need a running engine");
    return e->random();
}

// An element at a uniform random index; an empty array is an index error (std::out_of_range).
template <class T> const T& RandomItem(const std::vector<T>& array) {
    if (array.empty()) throw std::out_of_range("RandomItem of an empty array");
    return array[static_cast<size_t>(generator().range(0, static_cast<int>(array.size())))];
}

// `count` random picks. Below the array's length and without `canRepeat`, the picks are
// distinct; an array with fewer than `count` distinct elements is refused rather than drawn
// for ever.
template <class T> std::vector<T> RandomArray(const std::vector<T>& array, int count, bool canRepeat) {
    if (count < 0) throw std::invalid_argument("RandomArray with a negative count");
    std::vector<T> picks;
    picks.reserve(static_cast<size_t>(count));
    bool distinct = static_cast<size_t>(count) < array.size() && !canRepeat;
    if (distinct) {
        std::vector<T> kinds;
        for (const T& v : array)
            if (std::find(kinds.begin(), kinds.end(), v) == kinds.end()) kinds.push_back(v);
        if (kinds.size() < static_cast<size_t>(count))
            throw std::invalid_argument("RandomArray: fewer distinct elements than picks");
    }
    while (picks.size() < static_cast<size_t>(count)) {
        const T& pick = RandomItem(array);
        if (distinct && std::find(picks.begin(), picks.end(), pick) != picks.end()) continue;
        picks.push_back(pick);
    }
    return picks;
}
template <class T> std::vector<T> RandomArray(const std::vector<T>& array, int count) {
    return RandomArray(array, count, false);
}

// True when some non-empty element equals `obj`.
template <class T> bool Contains(const std::vector<T>& array, const T& obj) {
    for (const T& element : array) {
        if constexpr (std::is_pointer_v<T>)
            if (!element) continue;
        if (element == obj) return true;
    }
    return false;
}

// The transform's direct children, in child order.
inline std::vector<Transform*> Childs(const Transform& transform) { return transform.children(); }

}  // namespace bl::LifetimeManagement::ArrayExtensions
