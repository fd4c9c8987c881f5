/*
 * Stores each pose relative to the parent and works out the world pose only when it is read. World
 * setters convert to local ones, which store the value and call changed() to mark this transform
 * and its subtree stale; the next world read goes through refresh(). Relinking in setParent() and
 * detach() uses the same walk. Code that writes a local field directly has to call changed() as
 * well, or reads keep returning the old world pose.
 */
#include "platform/core/Transform.h"

#include <algorithm>
#include <cstring>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace bl {

namespace {

// Bit for bit, so that writing -0 over 0 still counts as a change.
template <class T> bool sameBits(const T& a, const T& b) { return std::memcmp(&a, &b, sizeof(T)) == 0; }

}  // namespace

void Transform::refresh() const {
    // Asking the parent for world() refreshes it first when it is stale, so one read updates the
    // stale ancestors too. With an unrotated parent at x 10 and scale 2, local x 3 gives world x
    // 10 + 2 * 3 = 16.
    if (parent_) {
        const World& p = parent_->world();
        world_.position = p.position + p.rotation * scale(p.scale, localPosition_);
        world_.rotation = (p.rotation * localRotation_).normalized();
        world_.scale = scale(p.scale, localScale_);
    } else {
        world_ = {localPosition_, localRotation_, localScale_};
    }
    stale_ = false;
}

void Transform::changed() {
    // This comes before the stale test, so a watched transform not read since its last change can
    // still be reported.
    if (watched_ && !reported_) {
        reported_ = true;
        owner_.engine().reportMoved(*this);
    }
    if (stale_) return;
    stale_ = true;
    for (Transform* c : children_) c->changed();
}

void Transform::setLocalPosition(Vec3 p) {
    if (sameBits(p, localPosition_)) return;
    localPosition_ = p;
    changed();
}

void Transform::setLocalRotation(Quat r) {
    // Normalizing before the comparison matches the stored form, and Quat::inverse() needs unit
    // length because it only flips signs.
    r = r.normalized();
    if (sameBits(r, localRotation_)) return;
    localRotation_ = r;
    changed();
}

void Transform::setLocalScale(Vec3 s) {
    if (sameBits(s, localScale_)) return;
    localScale_ = s;
    changed();
}

void Transform::setPosition(Vec3 p) {
    setLocalPosition(parent_ ? parent_->inverseTransformPoint(p) : p);
}

void Transform::setRotation(Quat r) {
    setLocalRotation(parent_ ? (parent_->rotation().inverse() * r) : r);
}

void Transform::translate(Vec3 delta, Space space) {
    setPosition(position() + (space == Space::Self ? rotation() * delta : delta));
}

void Transform::rotate(Vec3 e, Space space) {
    Quat q = Quat::euler(e);
    if (space == Space::Self)
        setLocalRotation(localRotation_ * q);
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

Vec3 Transform::inverseTransformPoint(Vec3 world) const {
    Vec3 s = lossyScale();
    Vec3 v = rotation().inverse() * (world - position());
    // A zero scale on an axis cannot be undone, so that coordinate becomes 0 instead of infinity
    // or NaN.
    auto safe = [](float a, float b) { return b != 0 ? a / b : 0.0f; };
    return {safe(v.x, s.x), safe(v.y, s.y), safe(v.z, s.z)};
}

void Transform::setParent(Transform* parent, bool keepWorld) {
    // Parenting to itself or to a descendant would close a loop and make the walks up parent_
    // endless.
    if (parent == parent_ || parent == this || (parent && parent->isChildOf(*this))) return;
    // The pose must be read before relinking, since afterwards it would be computed from the new
    // parent.
    Vec3 pos = position();
    Quat rot = rotation();
    if (parent_) std::erase(parent_->children_, this);
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    stale_ = false;  // so that the walk below reaches every child
    changed();
    // Local scale is left as it is, so the world size can still change.
    if (keepWorld) {
        setPosition(pos);
        setRotation(rot);
    }
    owner_.onParentChanged();
}

void Transform::detach() {
    if (!parent_) return;
    std::erase(parent_->children_, this);
    parent_ = nullptr;
    // A stale transform would make changed() return before it reached the children.
    stale_ = false;
    changed();
}

Transform* Transform::child(int i) const {
    return i >= 0 && i < childCount() ? children_[static_cast<size_t>(i)] : nullptr;
}

// An empty path gives this transform itself. Among siblings of the same name only the first is
// followed, with no return to the others if the rest of the path fails there.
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
