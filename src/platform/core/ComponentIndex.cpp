/*
 * Keeps one ordered map of components for each class that has been searched for, and works out
 * once per concrete class which maps it joins. create() only makes an empty list; its caller then
 * runs enter() over the existing components, after which add() and remove() keep the list current.
 */
#include "platform/core/ComponentIndex.h"

#include <typeinfo>

#include "platform/core/Component.h"

namespace bl {

const ComponentIndex::List* ComponentIndex::find(const void* key) const {
    auto it = byKey_.find(key);
    return it == byKey_.end() ? nullptr : &lists_[it->second].items;
}

size_t ComponentIndex::create(const void* key, Cast cast) {
    lists_.push_back(Asked{cast, {}});
    byKey_.emplace(key, lists_.size() - 1);
    return lists_.size() - 1;
}

IndexedClass& ComponentIndex::classOf(Component& c) {
    if (!c.indexedClass_) {
        auto& slot = classes_[std::type_index(typeid(c))];
        if (!slot) slot = std::make_unique<IndexedClass>();
        c.indexedClass_ = slot.get();
    }
    return *c.indexedClass_;
}

// Lists made since the class was last seen are tried on this component of it.
void ComponentIndex::tryLists(IndexedClass& cls, Component& c) {
    // With `tried` at 2 and four lists, only lists 2 and 3 are tried.
    for (; cls.tried < lists_.size(); ++cls.tried)
        if (lists_[cls.tried].cast(c)) cls.lists.push_back(cls.tried);
}

void ComponentIndex::enter(size_t number, Component& c, SceneKey key) {
    IndexedClass& cls = classOf(c);
    tryLists(cls, c);
    // List numbers are appended in ascending order, so looking at back() alone finds `number` only
    // while it is the newest list: enter() has to follow its create() directly.
    if (!cls.lists.empty() && cls.lists.back() == number)
        lists_[number].items.emplace(key, Entry{&c, lists_[number].cast(c)});
}

void ComponentIndex::add(Component& c, SceneKey key) {
    IndexedClass& cls = classOf(c);
    tryLists(cls, c);
    for (size_t n : cls.lists) lists_[n].items.emplace(key, Entry{&c, lists_[n].cast(c)});
}

void ComponentIndex::remove(Component& c, SceneKey key) {
    if (!c.indexedClass_) return;
    for (size_t n : c.indexedClass_->lists) lists_[n].items.erase(key);
}

}  // namespace bl
