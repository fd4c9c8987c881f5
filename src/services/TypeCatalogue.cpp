#include "services/TypeCatalogue.h"

#include <algorithm>

#include "services/ServiceTypes.h"

namespace bl::LifetimeManagement {

namespace {

void append(std::vector<const TypeInfo*>& list, const TypeInfo* t) {
    if (std::find(list.begin(), list.end(), t) == list.end()) list.push_back(t);
}

}  // namespace

const TypeInfo& TypeCatalogue::add(std::string name, std::type_index id, bool isInterface, const TypeInfo* base,
                                   std::vector<const TypeInfo*> direct) {
    if (byId_.count(id)) throw std::logic_error("type catalogue: " + name + " is registered twice");
    auto info = std::make_unique<TypeInfo>(TypeInfo{std::move(name), id, isInterface, base, {}, false});
    // Inherited first, then the ones this type adds, each followed by the ones it extends.
    if (base)
        for (const TypeInfo* i : base->interfaces) append(info->interfaces, i);
    for (const TypeInfo* i : direct) {
        append(info->interfaces, i);
        for (const TypeInfo* e : i->interfaces) append(info->interfaces, e);
    }
    TypeInfo& ref = *info;
    byId_.emplace(id, info.get());
    types_.push_back(std::move(info));
    return ref;
}

const TypeInfo* TypeCatalogue::find(std::type_index id) const {
    auto it = byId_.find(id);
    return it == byId_.end() ? nullptr : it->second;
}

const TypeInfo& TypeCatalogue::get(std::type_index id) const {
    if (const TypeInfo* t = find(id)) return *t;
    throw std::out_of_range(std::string("type catalogue: no type ") + id.name());
}

TypeCatalogue& TypeCatalogue::application() {
    // Type facts of the program, like its runtime type information: made once, never per engine.
    static TypeCatalogue catalogue = [] {
        TypeCatalogue c;
        addServiceTypes(c);
        return c;
    }();
    return catalogue;
}

}  // namespace bl::LifetimeManagement
