#pragma once
// Base of the collider components: a shape on the object, solid or a trigger, that belongs to
// the object's body (or a parent's) or stands still on its own. Its tag and layer are its
// object's.

#include "platform/core/Component.h"
#include "platform/math/Quat.h"
#include "platform/physics/PhysicsId.h"
#include "platform/physics/ShapeDesc.h"

namespace bl {

class Rigidbody;

class Collider : public Component {
public:
    bool isTrigger = false;
    Vec3 center;

    // This object's body, or the nearest parent's.
    Rigidbody* attachedRigidbody() const;
    // The shape in the object's own units, before its scale.
    virtual ShapeDesc shape() const = 0;
    // Where the shape's own origin sits from `center` (a heightfield starts at its corner).
    virtual Vec3 shapeOrigin() const { return {}; }
    // Non-zero: the shape changes only when this number does, so it need not be re-read and
    // compared every step (a terrain's heights).
    virtual uint64_t shapeRevision() const { return 0; }

    void onEnable() override;
    void onDisable() override;

protected:
    template <class T> static void describeBase(T& t) {
        t.field("isTrigger", &Collider::isTrigger).field("center", &Collider::center);
    }

private:
    friend class PhysicsSystem;
    mutable Ref<Rigidbody> foundBody_;  // attachedRigidbody() as of foundAt_
    mutable uint64_t foundAt_ = 0;
    bool listed_ = false;  // in the system's list and not removed
    bool inList_ = false;  // still held by the list (removals are dropped at the next sync)
    uint64_t syncOrder_ = 0;  // place in the system's list of colliders
    ColliderId id_;
    const Rigidbody* boundTo_ = nullptr;
    bool boundStatic_ = false;
    ShapeDesc pushedShape_;
    uint64_t pushedRevision_ = 0;
    Vec3 pushedCenter_;
    Quat pushedRotation_;
    bool pushedTrigger_ = false;
    int pushedLayer_ = 0;
    uint64_t pushedHearing_ = 0;  // the hearing revisions of its object and its body's
    Vec3 pushedStaticPosition_;
    Quat pushedStaticRotation_;
};

}  // namespace bl
