/*
 * World position, rotation and scale are never stored: their getters walk up the parent chain and
 * combine local values on the way, so a change to a parent shows at once in its descendants. World
 * setters go the other way, turning the value into the parent's space before storing it. Both rest
 * on the chain having an end, which setParent guards by refusing cycles. A root's local values are
 * its world values.
 */
#include "platform/core/Transform.h"

#include <algorithm>

#include "platform/core/GameObject.h"

namespace bl {

Vec3 Transform::position() const {
    return parent_ ? parent_->transformPoint(localPosition_) : localPosition_;
}

void Transform::setPosition(Vec3 p) {
    localPosition_ = parent_ ? parent_->inverseTransformPoint(p) : p;
}

Quat Transform::rotation() const {
    return parent_ ? (parent_->rotation() * localRotation_).normalized() : localRotation_;
}

void Transform::setRotation(Quat r) {
    localRotation_ = parent_ ? (parent_->rotation().inverse() * r).normalized() : r.normalized();
}

Vec3 Transform::lossyScale() const {
    return parent_ ? scale(parent_->lossyScale(), localScale_) : localScale_;
}

void Transform::translate(Vec3 delta, Space space) {
    setPosition(position() + (space == Space::Self ? rotation() * delta : delta));
}

void Transform::rotate(Vec3 e, Space space) {
    Quat q = Quat::euler(e);
    // Multiplying on the right turns about the object's own axes, on the left about the world's.
    if (space == Space::Self)
        localRotation_ = (localRotation_ * q).normalized();
    else
        setRotation(q * rotation());
}

void Transform::lookAt(Vec3 target, Vec3 worldUp) {
    Vec3 dir = target - position();
    if (dir.sqrLength() < 1e-12f) return;
    setRotation(Quat::lookRotation(dir, worldUp));
}

Vec3 Transform::transformPoint(Vec3 local) const {
    return position() + rotation() * scale(lossyScale(), local);
}

// Undoes transformPoint in reverse order: move, rotation, scale. An axis with scale 0 can't be
// undone and gives 0.
Vec3 Transform::inverseTransformPoint(Vec3 world) const {
    Vec3 s = lossyScale();
    Vec3 v = rotation().inverse() * (world - position());
    auto safe = [](float a, float b) { return b != 0 ? a / b : 0.0f; };
    return {safe(v.x, s.x), safe(v.y, s.y), safe(v.z, s.z)};
}

void Transform::setParent(Transform* parent, bool keepWorld) {
    if (parent == parent_ || parent == this || (parent && parent->isChildOf(*this))) return;
    // Read the world pose while the old parent still applies. Local scale isn't adjusted later, so
    // lossyScale can change even with keepWorld.
    Vec3 pos = position();
    Quat rot = rotation();
    if (parent_) std::erase(parent_->children_, this);
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    if (keepWorld) {
        setPosition(pos);
        setRotation(rot);
    }
    owner_.onParentChanged();
}

Transform* Transform::child(int i) const {
    return i >= 0 && i < childCount() ? children_[static_cast<size_t>(i)] : nullptr;
}

// Takes the first child with a matching name at each step: "Body/Head" finds Body here, then Head
// below it. An empty path gives this transform.
Transform* Transform::find(std::string_view path) const {
    const Transform* at = this;
    while (!path.empty()) {
        auto slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        auto it = std::find_if(at->children_.begin(), at->children_.end(),
                               [&](Transform* c) { return c->gameObject().name() == part; });
        if (it == at->children_.end()) return nullptr;
        at = *it;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(at);
}

bool Transform::isChildOf(const Transform& other) const {
    for (const Transform* p = parent_; p; p = p->parent_)
        if (p == &other) return true;
    return false;
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

}  // namespace bl
