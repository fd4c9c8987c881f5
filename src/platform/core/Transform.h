#pragma once
// Position, rotation and scale of a scene object, relative to its parent.

#include <string_view>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/math/Quat.h"

namespace bl {

class GameObject;

enum class Space { Self, World };

class Transform : public Trackable {
public:
    explicit Transform(GameObject& owner) : owner_(owner) {}

    GameObject& gameObject() const { return owner_; }

    Vec3 localPosition() const { return localPosition_; }
    void setLocalPosition(Vec3 p);
    Quat localRotation() const { return localRotation_; }
    void setLocalRotation(Quat r);
    Vec3 localScale() const { return localScale_; }
    void setLocalScale(Vec3 s);
    Vec3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void setLocalEulerAngles(Vec3 e) { setLocalRotation(Quat::euler(e)); }

    // World values are kept from the last read until this transform or a parent changes.
    Vec3 position() const { return world().position; }
    void setPosition(Vec3 p);
    Quat rotation() const { return world().rotation; }
    void setRotation(Quat r);
    Vec3 eulerAngles() const { return rotation().eulerAngles(); }
    void setEulerAngles(Vec3 e) { setRotation(Quat::euler(e)); }
    Vec3 lossyScale() const { return world().scale; }

    Vec3 forward() const { return rotation() * Vec3::forward(); }
    Vec3 right() const { return rotation() * Vec3::right(); }
    Vec3 up() const { return rotation() * Vec3::up(); }

    // Moves by `delta`, expressed in the object's own axes (Space::Self) or the world's.
    void translate(Vec3 delta, Space space = Space::Self);
    // Rotates by Euler angles in degrees, about the object's own axes or the world's.
    void rotate(Vec3 eulerDegrees, Space space = Space::Self);
    void lookAt(Vec3 target, Vec3 worldUp = Vec3::up());

    Vec3 transformPoint(Vec3 local) const;
    Vec3 inverseTransformPoint(Vec3 world) const;
    Vec3 transformDirection(Vec3 local) const { return rotation() * local; }
    Vec3 inverseTransformDirection(Vec3 world) const { return rotation().inverse() * world; }

    Transform* parent() const { return parent_; }
    // Re-parents; with keepWorld the world pose is kept, else the local values are.
    void setParent(Transform* parent, bool keepWorld = true);
    const std::vector<Transform*>& children() const { return children_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* child(int i) const;
    // A descendant by path of names ("Body/Head").
    Transform* find(std::string_view path) const;
    bool isChildOf(const Transform& other) const;
    Transform& root();

    // A watched transform whose world pose changes joins the engine's list of moved ones (see
    // Engine::takeMoved), once until that list is taken.
    void watchMoves() { watched_ = true; }
    bool watchesMoves() const { return watched_; }

private:
    friend class Engine;
    struct World {
        Vec3 position;
        Quat rotation;
        Vec3 scale;
    };
    const World& world() const {
        if (stale_) refresh();
        return world_;
    }
    void refresh() const;
    // This transform and everything under it read their world values afresh. A stale
    // transform's children are stale already, so the walk stops there.
    void changed();
    void detach();

    GameObject& owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vec3 localPosition_;
    Quat localRotation_;
    Vec3 localScale_ = Vec3::one();
    mutable World world_;
    mutable bool stale_ = true;
    bool watched_ = false;
    bool reported_ = false;  // on the engine's moved list
};

}  // namespace bl
