/*
 * Keeps the registered component classes in one owning list with two indexes over it, by content
 * name and by C++ type; a lookup that finds nothing returns null.
 */
#include "platform/content/ComponentRegistry.h"

#include <stdexcept>

namespace bl {

const FieldInfo* ComponentClass::field(std::string_view n) const {
    for (const auto& f : fields)
        if (f.name == n) return &f;
    return nullptr;
}

const MethodInfo* ComponentClass::method(std::string_view n) const {
    for (const auto& m : methods)
        if (m.name == n) return &m;
    return nullptr;
}

void ComponentRegistry::insert(ComponentClass cls) {
    if (byName_.count(cls.name)) throw std::logic_error("component class registered twice: " + cls.name);
    // Both maps point at this heap object, which stays put when classes_ grows.
    auto owned = std::make_unique<ComponentClass>(std::move(cls));
    byName_[owned->name] = owned.get();
    // emplace keeps an existing entry, so a type registered under two names is reported by classOf
    // under the first.
    byType_.emplace(owned->type, owned.get());
    classes_.push_back(std::move(owned));
}

const ComponentClass* ComponentRegistry::find(std::string_view name) const {
    auto it = byName_.find(std::string(name));
    return it == byName_.end() ? nullptr : it->second;
}

const ComponentClass* ComponentRegistry::classOf(const Component& c) const {
    // The match is on the object's exact class; an unregistered subclass is not found through its
    // base.
    auto it = byType_.find(typeid(c));
    return it == byType_.end() ? nullptr : it->second;
}

std::vector<std::string> ComponentRegistry::names() const {
    std::vector<std::string> out;
    for (const auto& c : classes_) out.push_back(c->name);
    return out;
}

}  // namespace bl
