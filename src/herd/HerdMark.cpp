/*
 * Checks the animal's isAlly after each update and switches the children only when it changes.
 */
#include "herd/HerdMark.h"

#include "herd/allyScript.h"
#include "platform/core/GameObject.h"

namespace bl {

void HerdMark::start() { animal = getComponentInParent<allyScript>(); }

void HerdMark::lateUpdate() {
    allyScript* a = animal.get();
    bool show = a && a->isAlly;
    // The first pass goes through even when show matches the initial false.
    if (applied && show == shown) return;
    applied = true;
    shown = show;
    for (Transform* child : transform().children()) child->gameObject().setActive(show);
}

}  // namespace bl
