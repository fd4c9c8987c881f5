#pragma once
// How each kind of component field is read from and written to JSON: numbers, bools, strings,
// enums, records, vectors, colours, arrays, and references to objects, transforms and components.

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "platform/content/EnumNames.h"
#include "platform/core/GameObject.h"
#include "platform/math/Quat.h"

namespace bl {

using json = nlohmann::json;

// Thrown by a codec on a value of the wrong shape; the loader adds the file and place.
struct FieldError {
    // Containers catch the error by reference, extend this text and rethrow the same object, so
    // the place is built from the inside out.
    std::string problem;
};

// Resolves references while reading: by path or name in content, or to a live object when a
// live object is copied.
class RefResolver {
public:
    virtual ~RefResolver() = default;
    // Runs `apply` once every object exists, with the object `value` names.
    virtual void resolve(const json& value, std::function<void(GameObject*)> apply) = 0;
    // How a reference to `target` is written.
    virtual json write(const GameObject* target) const = 0;

    // Where in a field the decoder is: an element of an array, a key of a record.
    virtual void enter(size_t index) { (void)index; }
    virtual void enter(const std::string& key) { (void)key; }
    virtual void leave() {}
    // The value at the current place is decoded anew (a template's field overridden): references
    // read into it before must not be written, their storage is about to go.
    virtual void replacing() {}
    // Whether values are checked against the content around them (not in a copy of live objects,
    // which passed when they were loaded), and whether `path` names a template.
    virtual bool checksContent() const { return false; }
    virtual bool templateExists(const std::string& path) {
        (void)path;
        return true;
    }
};

// Marks the decoder's place inside a field for as long as it lives.
class RefPlace {
public:
    template <class K> RefPlace(RefResolver& r, const K& key) : r_(r) { r_.enter(key); }
    ~RefPlace() { r_.leave(); }
    RefPlace(const RefPlace&) = delete;
    RefPlace& operator=(const RefPlace&) = delete;

private:
    RefResolver& r_;
};

template <class T> struct IsRef : std::false_type {};
template <class T> struct IsRef<Ref<T>> : std::true_type { using Target = T; };
template <class T> struct IsOptional : std::false_type {};
template <class T> struct IsOptional<std::optional<T>> : std::true_type {};
// A plain value of content: none, or one of a few scalars (a button's argument).
template <class T> struct IsScalarVariant : std::false_type {};
template <class... Ts> struct IsScalarVariant<std::variant<std::monostate, Ts...>> : std::true_type {};
template <class T> struct IsVector : std::false_type {};
template <class T, class A> struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T> struct IsArray : std::false_type {};
template <class T, size_t N> struct IsArray<std::array<T, N>> : std::true_type {};

// Declared early because IsRecord has to name RecordTable<T> before the class is defined.
template <class R> class RecordTable;

// A test of a field's value that its type alone cannot make, such as a range or a template that
// must exist; it throws FieldError.
using ValueTest = std::function<void(const json&, RefResolver&)>;

// `inner`, a field's setter, run after `test` has passed the value (an array: every element).
template <class Set> Set refined(Set inner, ValueTest test) {
    return [inner = std::move(inner), test = std::move(test)](auto& owner, const json& v, RefResolver& r) {
        if (v.is_array()) {
            for (size_t i = 0; i < v.size(); ++i) {
                try {
                    test(v[i], r);
                } catch (FieldError& e) {
                    e.problem = "[" + std::to_string(i) + "]: " + e.problem;
                    throw;
                }
            }
        } else {
            test(v, r);
        }
        inner(owner, v, r);
    };
}

// Texts that are resource paths of templates, `prefix` + the text; an empty text is "none" where
// `noneAllowed`, else refused.
inline ValueTest namesTemplateTest(std::string prefix, bool noneAllowed) {
    return [prefix = std::move(prefix), noneAllowed](const json& v, RefResolver& r) {
        if (!v.is_string() || !r.checksContent()) return;
        const std::string& name = v.get_ref<const std::string&>();
        if (name.empty()) {
            if (noneAllowed) return;
            throw FieldError{"expected the resource path of a template, got \"\""};
        }
        if (!r.templateExists(prefix + name)) throw FieldError{"no such template \"" + prefix + name + "\""};
    };
}

// A type counts as a record when calling its static describe with a RecordTable of that type
// compiles; everything else falls back to false.
template <class T, class = void> struct IsRecord : std::false_type {};
template <class T>
struct IsRecord<T, std::void_t<decltype(T::template describe<RecordTable<T>>(std::declval<RecordTable<T>&>()))>>
    : std::true_type {};

const char* jsonTypeName(const json& v);

// Both are declared ahead of their bodies because the lambdas in RecordTable::field call them.
template <class T> json encodeField(const T& v, const RefResolver& r);
template <class T> void decodeField(T& out, const json& v, RefResolver& r);

// A record's fields (plain structs nested in components, such as PlayerData).
template <class R>
class RecordTable {
public:
    template <class T, class M> RecordTable& field(const char* name, T M::*member) {
        fields_.push_back({name,
                           [member](const R& rec, const RefResolver& res) { return encodeField(rec.*member, res); },
                           [member](R& rec, const json& v, RefResolver& res) { decodeField(rec.*member, v, res); }});
        return *this;
    }
    // The field added last names templates (see namesTemplateTest).
    RecordTable& namesTemplate(const std::string& prefix = "", bool noneAllowed = false) {
        fields_.back().set = refined(fields_.back().set, namesTemplateTest(prefix, noneAllowed));
        return *this;
    }
    struct Entry {
        std::string name;
        std::function<json(const R&, const RefResolver&)> get;
        std::function<void(R&, const json&, RefResolver&)> set;
    };
    const std::vector<Entry>& fields() const { return fields_; }

private:
    std::vector<Entry> fields_;
};

template <class R> const RecordTable<R>& recordTable() {
    // Built on the first use for each record type and kept for the rest of the run, so describe
    // runs once and references to the table stay valid.
    static const RecordTable<R> table = [] {
        RecordTable<R> t;
        R::describe(t);
        return t;
    }();
    return table;
}

inline float numberOf(const json& v) {
    if (!v.is_number()) throw FieldError{std::string("expected a number, got ") + jsonTypeName(v)};
    double d = v.get<double>();
    // The check is made on the double, before narrowing: 1e39 is a fine double but exceeds the
    // float maximum of about 3.4e38. Writing it as a negated "<=" makes NaN fail too.
    if (!(std::abs(d) <= std::numeric_limits<float>::max()))
        throw FieldError{"the number " + v.dump() + " is out of range"};
    return static_cast<float>(d);
}

// An integer that fits T exactly: a wider one is refused instead of wrapped.
template <class T> T integerOf(const json& v) {
    // This looks at how the number is stored, not at its value, so 2.0 is refused as a float.
    if (!v.is_number_integer()) throw FieldError{std::string("expected an integer, got ") + jsonTypeName(v)};
    // Parsed text stores non-negative integers as unsigned and negative ones as signed, and each
    // is compared in its own signedness. For a 32-bit int, 3000000000 is compared unsigned with
    // 2147483647 and refused; for an unsigned field, -1 is compared signed with 0 and refused
    // rather than turning into a huge number.
    bool fits = v.is_number_unsigned()
                    ? v.get<unsigned long long>() <= static_cast<unsigned long long>(std::numeric_limits<T>::max())
                    : v.get<long long>() >= static_cast<long long>(std::numeric_limits<T>::min()) &&
                          (std::is_unsigned_v<T> || v.get<long long>() <= static_cast<long long>(std::numeric_limits<T>::max()));
    if (!fits)
        throw FieldError{"expected an integer from " + std::to_string(std::numeric_limits<T>::min()) + " to " +
                         std::to_string(std::numeric_limits<T>::max()) + ", got " + v.dump()};
    return v.get<T>();
}

// Both counts are inclusive, and `what` completes the sentence "expected ..." in the error.
inline std::vector<float> numbersOf(const json& v, size_t minCount, size_t maxCount, const char* what) {
    if (!v.is_array() || v.size() < minCount || v.size() > maxCount)
        throw FieldError{std::string("expected ") + what + ", got " + jsonTypeName(v)};
    std::vector<float> out;
    for (const auto& e : v) out.push_back(numberOf(e));
    return out;
}

Color parseColor(const json& v);

// Takes the first alternative of the variant that holds this kind of JSON value: null, a bool, a
// whole number (or else any number), a number, a string.
template <class... Ts> void decodeScalar(std::variant<std::monostate, Ts...>& out, const json& v) {
    if (v.is_null()) {
        out = std::monostate{};
        return;
    }
    bool done = false;
    auto take = [&]<class A>(A*) {
        if (done) return;
        if constexpr (std::is_same_v<A, bool>) {
            if (v.is_boolean()) out = v.get<bool>(), done = true;
        } else if constexpr (std::is_integral_v<A>) {
            if (v.is_number_integer()) out = integerOf<A>(v), done = true;
        } else if constexpr (std::is_floating_point_v<A>) {
            if (v.is_number()) out = v.get<A>(), done = true;
        } else if constexpr (std::is_same_v<A, std::string>) {
            if (v.is_string()) out = v.get<std::string>(), done = true;
        }
    };
    (take(static_cast<Ts*>(nullptr)), ...);
    if (!done) throw FieldError{std::string("expected none, true, false, a number or a string, got ") + jsonTypeName(v)};
}

// The variant's value as JSON: null for none.
template <class... Ts> json encodeScalar(const std::variant<std::monostate, Ts...>& v) {
    return std::visit(
        [](const auto& e) -> json {
            if constexpr (std::is_same_v<std::decay_t<decltype(e)>, std::monostate>) return nullptr;
            else return e;
        },
        v);
}

template <class T> json encodeField(const T& v, const RefResolver& r) {
    if constexpr (std::is_same_v<T, json>) return v;
    else if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, std::string>) return v;
    else if constexpr (std::is_enum_v<T>) {
        if constexpr (HasEnumNames<T>::value)
            for (const auto& [value, name] : EnumNames<T>::values)
                if (value == v) return name;
        return static_cast<long long>(v);
    } else if constexpr (std::is_arithmetic_v<T>) return v;
    else if constexpr (IsOptional<T>::value) return v ? encodeField(*v, r) : json(nullptr);
    else if constexpr (IsScalarVariant<T>::value) return encodeScalar(v);
    else if constexpr (std::is_same_v<T, Vec2>) return json::array({v.x, v.y});
    else if constexpr (std::is_same_v<T, Vec3>) return json::array({v.x, v.y, v.z});
    else if constexpr (std::is_same_v<T, Quat>) {
        Vec3 e = v.eulerAngles();
        return json::array({e.x, e.y, e.z});
    } else if constexpr (std::is_same_v<T, Color>) return json::array({v.r, v.g, v.b, v.a});
    else if constexpr (IsVector<T>::value || IsArray<T>::value) {
        json a = json::array();
        for (const auto& e : v) a.push_back(encodeField(e, r));
        return a;
    } else if constexpr (IsRef<T>::value) {
        using Target = typename IsRef<T>::Target;
        const Target* t = v.get();
        if (!t) return nullptr;
        if constexpr (std::is_same_v<Target, GameObject>) return r.write(t);
        else return r.write(&t->gameObject());
    } else if constexpr (IsRecord<T>::value) {
        json o = json::object();
        for (const auto& f : recordTable<T>().fields()) o[f.name] = f.get(v, r);
        return o;
    } else {
        static_assert(sizeof(T) == 0, "no codec for this field type");
    }
}

template <class T> void decodeField(T& out, const json& v, RefResolver& r) {
    if constexpr (std::is_same_v<T, json>) {
        out = v;
    } else if constexpr (std::is_same_v<T, bool>) {
        if (!v.is_boolean()) throw FieldError{std::string("expected true or false, got ") + jsonTypeName(v)};
        out = v.get<bool>();
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!v.is_string()) throw FieldError{std::string("expected a string, got ") + jsonTypeName(v)};
        out = v.get<std::string>();
    } else if constexpr (std::is_enum_v<T>) {
        if (v.is_string()) {
            if constexpr (HasEnumNames<T>::value)
                for (const auto& [value, name] : EnumNames<T>::values)
                    if (v.get<std::string>() == name) {
                        out = value;
                        return;
                    }
            throw FieldError{"unknown value \"" + v.get<std::string>() + "\""};
        }
        if (!v.is_number_integer()) throw FieldError{std::string("expected a name or an integer, got ") + jsonTypeName(v)};
        out = static_cast<T>(integerOf<std::underlying_type_t<T>>(v));
    } else if constexpr (std::is_integral_v<T>) {
        out = integerOf<T>(v);
    } else if constexpr (std::is_floating_point_v<T>) {
        out = static_cast<T>(numberOf(v));
    } else if constexpr (std::is_same_v<T, std::optional<bool>>) {
        if (v.is_null()) out.reset();
        else if (v.is_boolean()) out = v.get<bool>();
        else throw FieldError{std::string("expected true, false or null, got ") + jsonTypeName(v)};
    } else if constexpr (IsOptional<T>::value) {
        if (v.is_null()) {
            out.reset();
            return;
        }
        out.emplace();
        decodeField(*out, v, r);
    } else if constexpr (IsScalarVariant<T>::value) {
        decodeScalar(out, v);
    } else if constexpr (std::is_same_v<T, Vec2>) {
        auto n = numbersOf(v, 2, 2, "[x, y]");
        out = {n[0], n[1]};
    } else if constexpr (std::is_same_v<T, Vec3>) {
        auto n = numbersOf(v, 3, 3, "[x, y, z]");
        out = {n[0], n[1], n[2]};
    } else if constexpr (std::is_same_v<T, Quat>) {
        auto n = numbersOf(v, 3, 3, "[pitch, heading, roll]");
        out = Quat::euler(n[0], n[1], n[2]);
    } else if constexpr (std::is_same_v<T, Color>) {
        out = parseColor(v);
    } else if constexpr (IsVector<T>::value || IsArray<T>::value) {
        if (!v.is_array()) throw FieldError{std::string("expected an array, got ") + jsonTypeName(v)};
        if constexpr (IsArray<T>::value) {
            if (v.size() != out.size())
                throw FieldError{"expected an array of " + std::to_string(out.size()) + " values, got " +
                                 std::to_string(v.size())};
        } else {
            r.replacing();
            out.clear();
            out.resize(v.size());
        }
        for (size_t i = 0; i < v.size(); ++i) {
            try {
                RefPlace place(r, i);
                decodeField(out[i], v[i], r);
            } catch (FieldError& e) {
                e.problem = "[" + std::to_string(i) + "]: " + e.problem;
                throw;
            }
        }
    } else if constexpr (IsRef<T>::value) {
        using Target = typename IsRef<T>::Target;
        r.replacing();
        if (v.is_null()) {
            out = nullptr;
            return;
        }
        if (!v.is_string() && !v.is_object())
            throw FieldError{std::string("expected the name or path of an object, got ") + jsonTypeName(v)};
        T* slot = &out;
        r.resolve(v, [slot, v](GameObject* g) {
            if constexpr (std::is_same_v<Target, GameObject>) *slot = g;
            else if constexpr (std::is_same_v<Target, Transform>) *slot = &g->transform();
            else {
                Target* c = g->getComponent<Target>();
                if (!c) throw FieldError{"object \"" + g->name() + "\" has no component of the field's type"};
                *slot = c;
            }
        });
    } else if constexpr (IsRecord<T>::value) {
        if (!v.is_object()) throw FieldError{std::string("expected an object, got ") + jsonTypeName(v)};
        const auto& table = recordTable<T>();
        for (auto it = v.begin(); it != v.end(); ++it) {
            auto f = std::find_if(table.fields().begin(), table.fields().end(),
                                  [&](const auto& e) { return e.name == it.key(); });
            if (f == table.fields().end()) throw FieldError{"unknown field \"" + it.key() + "\""};
            try {
                RefPlace place(r, f->name);
                f->set(out, it.value(), r);
            } catch (FieldError& e) {
                e.problem = it.key() + ": " + e.problem;
                throw;
            }
        }
    } else {
        static_assert(sizeof(T) == 0, "no codec for this field type");
    }
}

}  // namespace bl
