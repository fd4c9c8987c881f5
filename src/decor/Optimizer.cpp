/*
 * Gathers the tagged objects once at start, then each frame resumes the walk where the last one
 * stopped. The two lists run in parallel, so one index names an object and its transform.
 */
#include "decor/Optimizer.h"

#include "platform/core/Engine.h"

namespace bl {

void Optimizer::start() {
    for (GameObject* o : engine().findAllWithTag(tag)) {
        gos.emplace_back(o);
        tranform_gos.push_back(&o->transform());
    }
}

void Optimizer::update() {
    if (gos.empty()) return;
    Vec3 here = transform().position();
    int count = static_cast<int>(gos.size());
    for (int i = 0; i < steps; ++i) {
        // Steps before it checks: with 3 objects and x at 0 the visits go 1, 2, 0.
        x += 1;
        if (x >= count) x = 0;
        GameObject* o = gos[static_cast<size_t>(x)].get();
        if (!o) continue;  // removed: its transform went with it
        Vec3 p = tranform_gos[static_cast<size_t>(x)]->position();
        dx = here.x - p.x;
        dy = here.z - p.z;
        d = dx * dx + dy * dy;
        // Both sides are squared, so a reach of 20 units needs a dist of 400.
        bool near = d < dist;
        if (near != o->activeSelf()) o->setActive(near);
    }
}

int Optimizer::shownCount() const {
    int n = 0;
    for (const Ref<GameObject>& o : gos)
        if (const GameObject* g = o.get(); g && g->activeSelf()) ++n;
    return n;
}

}  // namespace bl
