/*
 * Supplies the codec helpers that need no template: the type wording used in error messages, and
 * colour parsing from text or an array.
 */
#include "platform/content/FieldCodec.h"

#include <cstdlib>

namespace bl {

const char* jsonTypeName(const json& v) {
    switch (v.type()) {
        case json::value_t::null: return "null";
        case json::value_t::boolean: return "a bool";
        case json::value_t::number_integer:
        case json::value_t::number_unsigned: return "an integer";
        case json::value_t::number_float: return "a number";
        case json::value_t::string: return "a string";
        case json::value_t::array: return "an array";
        case json::value_t::object: return "an object";
        default: return "something else";
    }
}

// A colour is [r, g, b], [r, g, b, a] (0..1) or "#rrggbb" / "#rrggbbaa".
Color parseColor(const json& v) {
    if (v.is_string()) {
        std::string s = v.get<std::string>();
        if (s.size() == 7 || s.size() == 9) {
            // The search starts after the '#', so anything but a hex digit from there on, a second
            // '#' included, ends in the error below.
            if (s[0] == '#' && s.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos) {
                // "#ff8000" gives 255, 128 and 0, which become 1, about 0.502 and 0; with seven
                // characters alpha is 1.
                auto byte = [&](size_t i) { return std::strtol(s.substr(i, 2).c_str(), nullptr, 16) / 255.0f; };
                return {byte(1), byte(3), byte(5), s.size() == 9 ? byte(7) : 1.0f};
            }
        }
        throw FieldError{"expected a colour \"#rrggbb\", got \"" + s + "\""};
    }
    auto n = numbersOf(v, 3, 4, "a colour [r, g, b, a]");
    return {n[0], n[1], n[2], n.size() == 4 ? n[3] : 1.0f};
}

}  // namespace bl
