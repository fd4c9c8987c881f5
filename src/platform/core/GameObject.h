#pragma once
// A scene object: name, tag, layer, active flags, a transform and the components it owns.

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Transform.h"

namespace bl {

class Engine;

class GameObject : public Trackable {
public:
    GameObject(Engine& engine, std::string name);
    ~GameObject() override;

    Engine& engine() const { return engine_; }
    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string t);
    bool compareTag(std::string_view t) const { return tag_ == t; }
    int layer() const { return layer_; }
    // A new layer counts as a change of structure: colliders pick it up before the next ray.
    void setLayer(int l);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    bool activeSelf() const { return activeSelf_; }
    // Active itself and every parent active.
    bool activeInHierarchy() const;
    // Switches the object; components hear onEnable/onDisable as the effective state changes.
    void setActive(bool on);

    // Adds a component; on a live, active object it is awake and enabled at once.
    template <class T, class... Args> T& addComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        c->setFrameCalls(Component::frameCallsOf<T>());
        c->setContactCalls(Component::contactCallsOf<T>());
        T& ref = *c;
        attach(std::move(c));
        return ref;
    }
    Component& attach(std::unique_ptr<Component> c);

    template <class T> T* getComponent() const {
        for (const auto& c : components_)
            if (!c->removing_)
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T> std::vector<T*> getComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (!c->removing_)
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    // This object, then its parents.
    template <class T> T* getComponentInParent() const {
        for (const Transform* t = &transform_; t; t = t->parent())
            if (auto* c = t->gameObject().getComponent<T>()) return c;
        return nullptr;
    }
    // This object, then its children depth first; inactive ones only when asked.
    template <class T> T* getComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (auto* c = getComponent<T>()) return c;
        for (const Transform* ch : transform_.children())
            if (auto* c = ch->gameObject().getComponentInChildren<T>(includeInactive)) return c;
        return nullptr;
    }
    template <class T> void getComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (T* c : getComponents<T>()) out.push_back(c);
        for (const Transform* ch : transform_.children())
            ch->gameObject().getComponentsInChildren<T>(out, includeInactive);
    }

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    // Some component attached to it, now or before, takes this contact report: without one the
    // report need not look at its components.
    bool mayTake(ContactCall call) const { return (contactCalls_ & call) != 0; }
    // The tags of other objects that a component attached so far reacts to in trigger reports:
    // any (one named none, or one whose class is not known), else these.
    bool hearsAnyTriggerTag() const { return hearsAnyTag_; }
    const std::vector<std::string>& heardTriggerTags() const { return heardTags_; }
    // Grows whenever the tag or what the object's components hear changes.
    uint32_t hearingRevision() const { return hearingRevision_; }

    // Marked to outlive scene changes.
    bool survivesSceneChange() const { return survives_; }
    // Removed at the end of the current frame.
    bool isBeingRemoved() const { return removing_; }
    // Lifecycle calls have started for it (false while a loader is still building it).
    bool isLive() const { return live_; }

private:
    friend class Engine;
    friend class Transform;
    friend class Component;

    void onParentChanged();
    void hearTriggerTags(const Component& c);
    void refreshActive();
    void deliverActivation();
    void deliverDeactivation();

    Engine& engine_;
    uint64_t order_ = 0;  // creation order: the scene order
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool effectiveActive_ = false;  // last effective state the components heard of
    bool live_ = false;
    bool survives_ = false;
    bool removing_ = false;
    uint8_t contactCalls_ = 0;  // of every component attached so far
    bool hearsAnyTag_ = false;
    std::vector<std::string> heardTags_;
    uint32_t hearingRevision_ = 0;
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
};

template <class T> T* Component::getComponent() const { return owner_->getComponent<T>(); }
template <class T> T* Component::getComponentInParent() const { return owner_->getComponentInParent<T>(); }
template <class T> T* Component::getComponentInChildren(bool includeInactive) const {
    return owner_->getComponentInChildren<T>(includeInactive);
}

}  // namespace bl
