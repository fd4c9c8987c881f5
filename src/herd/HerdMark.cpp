#include "herd/HerdMark.h"

#include "herd/allyScript.h"
#include "platform/core/GameObject.h"

namespace bl {

void HerdMark::start() { animal = getComponentInParent<allyScript>(); }

void HerdMark::lateUpdate() {
    allyScript* a = animal.get();
    bool show = a && a->isAlly;
    if (applied && show == shown) return;
    applied = true;
    shown = show;
    // A child's activation may add or move children: walk a snapshot.
    auto children = transform().children();
    for (Transform* child : children) child->gameObject().setActive(show);
}

}  // namespace bl
