#pragma once
// The components of each class the scene has been searched for, in scene order, kept as
// components are attached and removed, so that a search by class does not walk the scene.
//
// A search names the class it asks for (a base class or an interface matches too). Its list is
// made on the first search from every component there is; afterwards a component attached joins
// the lists its class belongs to, and one removed leaves them. Which lists a class belongs to is
// worked out once per class, by a cast of its first component to each asked class.

#include <cstdint>
#include <map>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

namespace bl {

class Component;

// What a component's class belongs to: its lists, and how many of the lists it was tried on.
struct IndexedClass {
    std::vector<size_t> lists;
    size_t tried = 0;
};

class ComponentIndex {
public:
    using SceneKey = std::pair<uint64_t, uint64_t>;  // object order, component order
    // The component as the asked class, or null when it is none.
    using Cast = void* (*)(Component&);
    struct Entry {
        Component* component;
        void* asked;  // the component as the asked class
    };
    using List = std::map<SceneKey, Entry>;

    // The list made for the class under `key`, if any.
    const List* find(const void* key) const;
    // A new empty list for the class under `key`; the caller enters the components there are.
    size_t create(const void* key, Cast cast);
    const List& list(size_t number) const { return lists_[number].items; }
    // Puts `c` in list `number` if its class belongs to it.
    void enter(size_t number, Component& c, SceneKey key);

    // A component attached: it joins its class's lists.
    void add(Component& c, SceneKey key);
    // A component going away leaves them.
    void remove(Component& c, SceneKey key);

private:
    struct Asked {
        Cast cast;
        List items;
    };
    IndexedClass& classOf(Component& c);
    void tryLists(IndexedClass& cls, Component& c);

    std::vector<Asked> lists_;
    std::unordered_map<const void*, size_t> byKey_;
    std::unordered_map<std::type_index, std::unique_ptr<IndexedClass>> classes_;
};

}  // namespace bl
