#pragma once
// The lifetime registry: components announce that they were constructed, initialized and
// disposed; the registry keeps the live (initialized, not disposed) objects of each type and
// calls the callbacks registered per type. The type graph is built once, from one scan of the
// type catalogue, as a DelegateTree node per relevant type.
//
// A notification reaches the callbacks of the object's exact type, then of every node below it
// (breadth first), then of its interfaces; never of its base classes. Callbacks of nodes below
// get the object too, and fail with std::invalid_argument when their type does not accept it.
// A type without a node fails with std::out_of_range.

#include <optional>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/CallbackList.h"
#include "services/ILifetime.h"
#include "services/TypeCatalogue.h"

namespace bl::LifetimeManagement {

class Lifetime final : public Component {
public:
    using Callback = CallbackList<ILifetimeBase&>;
    template <class T> using TypedCallback = typename CallbackList<T&>::Entry;

    struct DelegateTree {
        std::string name;
        const TypeInfo* type = nullptr;
        std::vector<DelegateTree*> interfaces;  // in the order of the type's interface list
        std::vector<DelegateTree*> childs;      // derived classes, or implementers of an interface
        std::vector<ILifetimeBase*> cache;      // live objects of exactly this type
        Callback constructedDelegate;
        Callback initializedDelegate;
        Callback disposedDelegate;
    };

    // The one registry; made on an object named "Lifetime" when there is none. Scans the
    // catalogue when the registry has no type table yet.
    static Lifetime* Instance();

    static void OnConstructed(ILifetimeConstructable& object);
    static void OnInitialized(ILifetimeInitializable& object);
    static void OnDisposed(ILifetimeDisposable& object);

    template <class T> static void AddConstructedCallback(TypedCallback<T> cb) {
        node<T>().constructedDelegate.add(erase<T>(std::move(cb)));
    }
    template <class T> static void AddInitializedCallback(TypedCallback<T> cb) {
        node<T>().initializedDelegate.add(erase<T>(std::move(cb)));
    }
    template <class T> static void AddDisposedCallback(TypedCallback<T> cb) {
        node<T>().disposedDelegate.add(erase<T>(std::move(cb)));
    }
    template <class T> static void RemoveConstructedCallback(const TypedCallback<T>& cb) {
        node<T>().constructedDelegate.remove(keyOf(cb.key));
    }
    template <class T> static void RemoveInitializedCallback(const TypedCallback<T>& cb) {
        node<T>().initializedDelegate.remove(keyOf(cb.key));
    }
    template <class T> static void RemoveDisposedCallback(const TypedCallback<T>& cb) {
        node<T>().disposedDelegate.remove(keyOf(cb.key));
    }
    // With `useCached`, the initialized callback also hears of every object already live.
    template <class T>
    static void AddCallbacks(std::optional<TypedCallback<T>> initialized, std::optional<TypedCallback<T>> disposed,
                             bool useCached) {
        if (initialized) AddInitializedCallback<T>(*initialized);
        if (disposed) AddDisposedCallback<T>(*disposed);
        if (useCached && initialized)
            for (T* object : GetCachedList<T>())
                if (object) initialized->fn(*object);
    }
    template <class T>
    static void RemoveCallbacks(const std::optional<TypedCallback<T>>& initialized,
                                const std::optional<TypedCallback<T>>& disposed) {
        if (initialized) RemoveInitializedCallback<T>(*initialized);
        if (disposed) RemoveDisposedCallback<T>(*disposed);
    }

    // One live object of type T or of a type below it, or null.
    template <class T> static T* GetCached() {
        Lifetime& r = registry();
        DelegateTree& n = r.nodeOf(typeid(T));
        ILifetimeBase* found = n.cache.empty() ? nullptr : n.cache.front();
        if (!found)
            r.walkBelow(n, [&](DelegateTree& below) {
                if (below.cache.empty()) return false;
                found = below.cache.front();
                return true;
            });
        return found ? dynamic_cast<T*>(found) : nullptr;
    }
    // Every live object of type T and of the types below it; one reachable along several paths
    // is listed once per path.
    template <class T> static void GetCachedList(std::vector<T*>& out) {
        Lifetime& r = registry();
        DelegateTree& n = r.nodeOf(typeid(T));
        for (ILifetimeBase* o : n.cache) out.push_back(dynamic_cast<T*>(o));
        r.walkBelow(n, [&](DelegateTree& below) {
            if (!below.type->containsGenericParameters)
                for (ILifetimeBase* o : below.cache) out.push_back(dynamic_cast<T*>(o));
            return false;
        });
    }
    template <class T> static std::vector<T*> GetCachedList() {
        std::vector<T*> out;
        GetCachedList<T>(out);
        return out;
    }

    // Builds the type table and the nodes from `catalogue`, replacing any earlier scan.
    void InitializeTypes(const TypeCatalogue& catalogue);
    bool hasTypeTable() const { return scanned; }
    // The node of `type`, or null: for tests and tools.
    const DelegateTree* tree(std::type_index type) const;
    const std::vector<std::pair<const TypeInfo*, std::vector<const TypeInfo*>>>& typeTable() const {
        return availableTypes;
    }

    void awake() override;

private:
    enum class Moment { Constructed, Initialized, Disposed };

    static Lifetime& registry();
    template <class T> static DelegateTree& node() { return registry().nodeOf(typeid(T)); }
    template <class T> static Callback::Entry erase(TypedCallback<T> cb) {
        return {keyOf(cb.key), cb.tracked, cb.alive, [fn = std::move(cb.fn)](ILifetimeBase& o) {
                    T* t = dynamic_cast<T*>(&o);
                    if (!t) throw std::invalid_argument("lifetime callback: the object is not of the callback's type");
                    return fn(*t);
                }};
    }
    template <class K> static Callback::Key keyOf(const K& k) { return {k.target, k.method}; }
    static Callback& delegateOf(DelegateTree& n, Moment m);

    DelegateTree& nodeOf(std::type_index type);
    DelegateTree* AddTreeType(const TypeInfo& type);
    void notify(ILifetimeBase& object, Moment moment);
    // Breadth first over the nodes below `start` (not `start` itself); stops when `visit`
    // returns true. Nodes reachable along several paths are visited once per path.
    template <class Visit> void walkBelow(DelegateTree& start, Visit visit) {
        // A walk started from inside another gets its own queue instead of spoiling the shared one.
        std::vector<DelegateTree*> local;
        std::vector<DelegateTree*>& queue = walking ? local : ChildsInvoking;
        bool outer = !walking;
        walking = true;
        queue.assign(start.childs.begin(), start.childs.end());
        try {
            for (size_t head = 0; head < queue.size(); ++head) {
                DelegateTree* n = queue[head];
                queue.insert(queue.end(), n->childs.begin(), n->childs.end());
                if (visit(*n)) break;
            }
        } catch (...) {
            if (outer) walking = false;
            throw;
        }
        if (outer) walking = false;
    }

    static inline Ref<Lifetime> _instance;
    bool scanned = false;
    std::vector<std::pair<const TypeInfo*, std::vector<const TypeInfo*>>> availableTypes;
    std::unordered_map<std::type_index, std::unique_ptr<DelegateTree>> delegateTrees;
    std::vector<DelegateTree*> ChildsInvoking;  // the shared walk queue: walks allocate nothing
    bool walking = false;
};

}  // namespace bl::LifetimeManagement
