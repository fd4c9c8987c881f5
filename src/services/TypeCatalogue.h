#pragma once
// The application's type catalogue for the lifetime registry: a descriptor per class and
// interface (name, base class, every interface it implements), in registration order. The
// registry scans it once. Register a class after its base and its interfaces; the complete
// interface list (inherited and extended ones included) is worked out here.

#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace bl::LifetimeManagement {

struct TypeInfo {
    std::string name;
    std::type_index id;
    bool isInterface = false;
    const TypeInfo* base = nullptr;            // classes only
    std::vector<const TypeInfo*> interfaces;  // complete, in a fixed order
    bool containsGenericParameters = false;

    // At any depth, not counting itself.
    bool IsSubclassOf(const TypeInfo& other) const {
        for (const TypeInfo* b = base; b; b = b->base)
            if (b == &other) return true;
        return false;
    }
    bool operator==(const TypeInfo& other) const { return this == &other; }
};

class TypeCatalogue {
public:
    // `extends` names interfaces already registered.
    template <class T> const TypeInfo& addInterface(std::string name, std::vector<const TypeInfo*> extends = {}) {
        return add(std::move(name), typeid(T), true, nullptr, std::move(extends));
    }
    // `base` may be null; `implements` lists the interfaces the class itself adds.
    template <class T>
    const TypeInfo& addClass(std::string name, const TypeInfo* base, std::vector<const TypeInfo*> implements = {}) {
        return add(std::move(name), typeid(T), false, base, std::move(implements));
    }
    template <class T> const TypeInfo& get() const { return get(typeid(T)); }
    const TypeInfo& get(std::type_index id) const;
    const TypeInfo* find(std::type_index id) const;
    const std::vector<std::unique_ptr<TypeInfo>>& types() const { return types_; }

    // The catalogue of this program: the service packages' types, and any the game adds at start-up.
    static TypeCatalogue& application();

private:
    const TypeInfo& add(std::string name, std::type_index id, bool isInterface, const TypeInfo* base,
                        std::vector<const TypeInfo*> direct);

    std::vector<std::unique_ptr<TypeInfo>> types_;
    std::unordered_map<std::type_index, TypeInfo*> byId_;
};

}  // namespace bl::LifetimeManagement
