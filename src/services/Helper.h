#pragma once
// Small helpers of the lifetime package.

#include <iterator>

namespace bl::LifetimeManagement::Helper {

// True when some non-empty element of `array` equals some element of `candidates`.
template <class A, class C> bool Contains(const A& array, const C& candidates) {
    for (const auto& element : array) {
        if (!element) continue;
        for (const auto& c : candidates)
            if (element == c) return true;
    }
    return false;
}

}  // namespace bl::LifetimeManagement::Helper
