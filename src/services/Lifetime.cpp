/*
 * Keeps one registry that relays the constructed, initialized and disposed moments of objects to
 * listeners grouped by type. A scan of the type catalogue first builds a node for each
 * participating class and interface, linked to its base and interfaces. Each notification then
 * looks up the object's runtime type, updates that node's cache of live objects and raises the
 * moment's delegates. The scan has to come first, because a type without a node makes the lookup
 * throw.
 */
#include "services/Lifetime.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "services/Helper.h"

namespace bl::LifetimeManagement {

Lifetime* Lifetime::Instance() {
    Lifetime* r = lazyInstance(_instance, "Lifetime");
    // Covers a registry that has not scanned yet, so callers get one with its nodes built.
    if (r && !r->scanned) r->InitializeTypes(TypeCatalogue::application());
    return r;
}

Lifetime& Lifetime::registry() {
    Lifetime* r = Instance();
    if (!r) throw std::logic_error("the lifetime registry needs a running engine");
    return *r;
}

void Lifetime::awake() {
    // A second registry removes its whole game object and returns before it can replace the first
    // or scan.
    if (Lifetime* other = _instance.get(); other && other != this) {
        engine().destroy(gameObject());
        return;
    }
    _instance = this;
    engine().markSurvivesSceneChange(gameObject());
    if (!scanned) InitializeTypes(TypeCatalogue::application());
}

// Returns null for an unknown type, whereas nodeOf throws.
const Lifetime::DelegateTree* Lifetime::tree(std::type_index type) const {
    auto it = delegateTrees.find(type);
    return it == delegateTrees.end() ? nullptr : it->second.get();
}

Lifetime::DelegateTree& Lifetime::nodeOf(std::type_index type) {
    auto it = delegateTrees.find(type);
    if (it == delegateTrees.end()) throw std::out_of_range(std::string("lifetime registry: no node for type ") + type.name());
    return *it->second;
}

// --- scan ----------------------------------------------------------------------------------------

void Lifetime::InitializeTypes(const TypeCatalogue& catalogue) {
    availableTypes.clear();
    // Destroys the nodes with their delegates and caches, so a rescan drops subscriptions and
    // invalidates pointers obtained from tree().
    delegateTrees.clear();
    const TypeInfo* lifetimeTypes[] = {&catalogue.get<ILifetime>(), &catalogue.get<ILifetimeConstructable>(),
                                       &catalogue.get<ILifetimeInitializable>(), &catalogue.get<ILifetimeDisposable>()};

    std::vector<const TypeInfo*> types;
    for (const auto& t : catalogue.types()) {
        // Keeps types that list at least one of the four lifetime interfaces, then adds all their
        // interfaces, even those outside the four.
        if (!Helper::Contains(t->interfaces, lifetimeTypes)) continue;
        types.push_back(t.get());
        for (const TypeInfo* i : t->interfaces)
            if (std::find(types.begin(), types.end(), i) == types.end()) types.push_back(i);
    }

    for (const TypeInfo* type : types) {
        std::vector<const TypeInfo*> below;
        if (type->isInterface) {
            for (const TypeInfo* t : types)
                if (t != type && std::find(t->interfaces.begin(), t->interfaces.end(), type) != t->interfaces.end())
                    below.push_back(t);
        } else {
            // A class heads its own list, followed by its subclasses; an interface lists only its
            // implementers, not itself.
            below.push_back(type);
            for (const TypeInfo* t : types)
                if (t->IsSubclassOf(*type)) below.push_back(t);
        }
        // A type can be in the list twice, first as another type's interface and then in its own
        // right; only one entry is kept.
        bool known = std::any_of(availableTypes.begin(), availableTypes.end(),
                                 [&](const auto& entry) { return entry.first == type; });
        if (!known) availableTypes.emplace_back(type, std::move(below));
    }

    for (const auto& [key, values] : availableTypes) {
        AddTreeType(*key);
        for (const TypeInfo* v : values) AddTreeType(*v);
    }
    scanned = true;
}

Lifetime::DelegateTree* Lifetime::AddTreeType(const TypeInfo& type) {
    bool marked = std::any_of(type.interfaces.begin(), type.interfaces.end(),
                              [](const TypeInfo* i) { return i->id == typeid(ILifetimeBase); });
    // Interfaces always get a node, but a class needs ILifetimeBase among its interfaces;
    // otherwise callers receive null and skip the link.
    if (!type.isInterface && !marked) return nullptr;
    // Returning the existing node also keeps repeated calls from linking it to its parents twice.
    if (auto it = delegateTrees.find(type.id); it != delegateTrees.end()) return it->second.get();

    auto made = std::make_unique<DelegateTree>();
    made->name = type.name;
    made->type = &type;
    DelegateTree* n = made.get();
    // The map owns the node through a pointer, so the raw links between nodes stay valid as the
    // recursion below adds more entries.
    delegateTrees.emplace(type.id, std::move(made));

    if (type.base)
        if (DelegateTree* b = AddTreeType(*type.base)) b->childs.push_back(n);
    for (const TypeInfo* i : type.interfaces)
        if (DelegateTree* in = AddTreeType(*i)) {
            in->childs.push_back(n);
            n->interfaces.push_back(in);
        }
    return n;
}

// --- notification --------------------------------------------------------------------------------

Lifetime::Callback& Lifetime::delegateOf(DelegateTree& n, Moment m) {
    switch (m) {
        case Moment::Constructed: return n.constructedDelegate;
        case Moment::Initialized: return n.initializedDelegate;
        default: return n.disposedDelegate;
    }
}

// Unlike OnDisposed, these two create the registry on demand and throw when none can be had.
void Lifetime::OnConstructed(ILifetimeConstructable& object) { registry().notify(object, Moment::Constructed); }
void Lifetime::OnInitialized(ILifetimeInitializable& object) { registry().notify(object, Moment::Initialized); }
void Lifetime::OnDisposed(ILifetimeDisposable& object) {
    // Without a registry nothing is cached or listening; making one while the scene or the
    // engine is being torn down would add an object in the middle of it.
    Lifetime* r = _instance.get();
    if (r && !r->isBeingRemoved()) r->notify(object, Moment::Disposed);
}

void Lifetime::notify(ILifetimeBase& object, Moment moment) {
    // The object is polymorphic, so typeid yields its most derived class, not ILifetimeBase.
    DelegateTree& n = nodeOf(typeid(object));
    // The cache changes before any delegate runs: listeners to Initialized already find the object
    // there, and listeners to Disposed no longer do. An object disposed without being initialized
    // is simply not found.
    if (moment == Moment::Initialized) n.cache.push_back(&object);
    if (moment == Moment::Disposed)
        if (auto it = std::find(n.cache.begin(), n.cache.end(), &object); it != n.cache.end()) n.cache.erase(it);
    delegateOf(n, moment).raise(object);
    walkBelow(n, [&](DelegateTree& below) {
        delegateOf(below, moment).raise(object);
        return false;
    });
    // Interface listeners are called last, after those of the object's own node and the nodes
    // below it.
    for (DelegateTree* i : n.interfaces) delegateOf(*i, moment).raise(object);
}

}  // namespace bl::LifetimeManagement
