#include "radar/iAmYourMarck.h"

#include "platform/core/Transform.h"

namespace bl {

void iAmYourMarck::start() { pl = transform().parent(); }

void iAmYourMarck::update() {
    // The parent may have been re-parented or the marker moved out since start.
    if (!pl || transform().parent() != pl) return;
    Vec3 parent = pl->position();
    transform().setPosition({parent.x, transform().position().y, parent.z});
    transform().setEulerAngles({0, 180, 0});
}

}  // namespace bl
