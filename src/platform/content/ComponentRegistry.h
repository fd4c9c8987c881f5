#pragma once
// The component classes content can name, each with a factory and a table of its public fields
// under their content names. Field tables are what scene files set and what --probe reads.

#include <functional>
#include <iomanip>
#include <memory>
#include <sstream>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/content/ContentCheck.h"
#include "platform/content/FieldCodec.h"

namespace bl {

struct FieldInfo {
    std::string name;
    std::function<json(const Component&, const RefResolver&)> get;
    std::function<void(Component&, const json&, RefResolver&)> set;
    // Shown to probes but not settable by content (a property without a setter).
    bool readOnly = false;
};

// A public method content can bind a button to: no argument, or one int, float, string or bool.
struct MethodInfo {
    std::string name;
    std::function<void(Component&, const json& arg)> call;
    // Throws FieldError when `arg` is not what the method takes (null where it takes none).
    std::function<void(const json& arg)> checkArg;
};

// A check of a built component's content as a whole (what one field cannot tell alone).
using ContentCheckFn = std::function<void(const Component&, ContentCheck&)>;

// Collects the fields of component class C; members of its base classes are accepted too, so a
// subclass's describe can call its base's.
template <class C>
class FieldTable {
public:
    FieldTable(std::vector<FieldInfo>& out, std::vector<MethodInfo>& methods, std::vector<ContentCheckFn>& checks)
        : out_(out), methods_(methods), checks_(checks) {}

    template <class M, class R> FieldTable& method(const char* name, R (M::*fn)()) {
        static_assert(std::is_base_of_v<M, C>);
        methods_.push_back({name, [fn](Component& c, const json&) { (static_cast<C&>(c).*fn)(); },
                            [n = std::string(name)](const json& arg) {
                                if (!arg.is_null()) throw FieldError{n + " takes no argument, got " + arg.dump()};
                            }});
        return *this;
    }
    template <class M, class R, class A> FieldTable& method(const char* name, R (M::*fn)(A)) {
        static_assert(std::is_base_of_v<M, C>);
        using Arg = std::remove_cvref_t<A>;
        auto decode = [n = std::string(name)](const json& arg) {
            Arg value{};
            NoRefs none;
            try {
                decodeField(value, arg, none);
            } catch (const FieldError& e) {
                throw FieldError{"argument of " + n + ": " + e.problem};
            }
            return value;
        };
        methods_.push_back({name, [fn, decode](Component& c, const json& arg) { (static_cast<C&>(c).*fn)(decode(arg)); },
                            [decode](const json& arg) { decode(arg); }});
        return *this;
    }
    // A check of the whole component once it is built and its references resolved.
    FieldTable& check(void (*fn)(const C&, ContentCheck&)) {
        checks_.push_back([fn](const Component& c, ContentCheck& k) { fn(static_cast<const C&>(c), k); });
        return *this;
    }

    template <class T, class M> FieldTable& field(const char* name, T M::*member) {
        static_assert(std::is_base_of_v<M, C>);
        out_.push_back({name,
                        [member](const Component& c, const RefResolver& r) {
                            return encodeField(static_cast<const C&>(c).*member, r);
                        },
                        [member](Component& c, const json& v, RefResolver& r) {
                            decodeField(static_cast<C&>(c).*member, v, r);
                        }});
        return *this;
    }
    // Limits the number the field added last accepts, for values the engine could not serve
    // (a terrain of a billion samples).
    // On an array of numbers, every element.
    FieldTable& within(double min, double max) {
        out_.back().set = refined(out_.back().set, [min, max](const json& v, RefResolver&) {
            if (v.is_number() && !(v.get<double>() >= min && v.get<double>() <= max)) {
                std::ostringstream range;
                range << std::setprecision(12) << "expected a number from " << min << " to " << max << ", got " << v.dump();
                throw FieldError{range.str()};
            }
        });
        return *this;
    }
    // The field added last names templates (see namesTemplateTest).
    FieldTable& namesTemplate(const std::string& prefix = "", bool noneAllowed = false) {
        out_.back().set = refined(out_.back().set, namesTemplateTest(prefix, noneAllowed));
        return *this;
    }
    // The field added last is of integers that content may also give as true and false (1, 0).
    FieldTable& acceptingBools() {
        FieldInfo& f = out_.back();
        f.set = [inner = f.set](Component& c, const json& v, RefResolver& r) {
            auto asNumber = [](const json& e) { return e.is_boolean() ? json(e.get<bool>() ? 1 : 0) : e; };
            if (!v.is_array()) return inner(c, asNumber(v), r);
            json numbers = json::array();
            for (const json& e : v) numbers.push_back(asNumber(e));
            inner(c, numbers, r);
        };
        return *this;
    }
    // A field behind accessors, for state a class keeps privately or computes.
    template <class T> FieldTable& property(const char* name, std::function<T(const C&)> get,
                                            std::function<void(C&, const T&)> set = {}) {
        // Decoded into a temporary: a reference's fix-up would outlive it.
        static_assert(!IsRef<T>::value, "a reference cannot be a property");
        out_.push_back({name,
                        [get](const Component& c, const RefResolver& r) {
                            return encodeField(get(static_cast<const C&>(c)), r);
                        },
                        [set, n = std::string(name)](Component& c, const json& v, RefResolver& r) {
                            if (!set) throw FieldError{"field \"" + n + "\" is read-only"};
                            T value{};
                            decodeField(value, v, r);
                            set(static_cast<C&>(c), value);
                        },
                        !set});
        return *this;
    }

private:
    struct NoRefs : RefResolver {
        void resolve(const json&, std::function<void(GameObject*)>) override {
            throw FieldError{"a method argument cannot name an object"};
        }
        json write(const GameObject*) const override { return nullptr; }
    };
    std::vector<FieldInfo>& out_;
    std::vector<MethodInfo>& methods_;
    std::vector<ContentCheckFn>& checks_;
};

struct ComponentClass {
    std::string name;
    std::type_index type;
    std::function<std::unique_ptr<Component>()> make;
    std::vector<FieldInfo> fields;
    std::vector<MethodInfo> methods;
    std::vector<ContentCheckFn> checks;

    const FieldInfo* field(std::string_view n) const;
    const MethodInfo* method(std::string_view n) const;
};

template <class C, class = void> struct HasDescribe : std::false_type {};
template <class C>
struct HasDescribe<C, std::void_t<decltype(C::template describe<FieldTable<C>>(std::declval<FieldTable<C>&>()))>>
    : std::true_type {};

class ComponentRegistry {
public:
    // Registers C under `name`; its fields come from `template <class T> static void describe(T&)`.
    template <class C> void add(const std::string& name) {
        ComponentClass cls{name, typeid(C), [] {
            auto c = std::make_unique<C>();
            c->setFrameCalls(Component::frameCallsOf<C>());
            c->setContactCalls(Component::contactCallsOf<C>());
            return c;
        }, {}, {}, {}};
        if constexpr (HasDescribe<C>::value) {
            FieldTable<C> table(cls.fields, cls.methods, cls.checks);
            C::describe(table);
        }
        insert(std::move(cls));
    }
    const ComponentClass* find(std::string_view name) const;
    const ComponentClass* classOf(const Component& c) const;
    std::vector<std::string> names() const;

private:
    void insert(ComponentClass cls);
    std::vector<std::unique_ptr<ComponentClass>> classes_;
    std::unordered_map<std::string, ComponentClass*> byName_;
    std::unordered_map<std::type_index, ComponentClass*> byType_;
};

}  // namespace bl
