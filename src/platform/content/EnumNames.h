#pragma once
// Names of an enum's values, for content that writes them as text:
//   template <> struct EnumNames<GameState> { static constexpr std::pair<GameState, const char*> values[] = {...}; };
// Kept apart from the field codec so that a header declaring an enum does not pull in the JSON
// library.

#include <type_traits>
#include <utility>

namespace bl {

template <class E> struct EnumNames;

template <class T, class = void> struct HasEnumNames : std::false_type {};
template <class T> struct HasEnumNames<T, std::void_t<decltype(EnumNames<T>::values)>> : std::true_type {};

}  // namespace bl
