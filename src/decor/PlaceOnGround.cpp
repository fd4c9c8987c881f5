#include "decor/PlaceOnGround.h"

#include "platform/core/Engine.h"
#include "platform/terrain/Terrain.h"

namespace bl {

void PlaceOnGround::start() {
    const Terrain* terrain = engine().findObjectOfType<Terrain>();
    if (!terrain) return;
    // Hiding a child may add or move children: walk a snapshot.
    auto children = transform().children();
    for (Transform* child : children) {
        Vec3 p = child->position();
        float ground = terrain->heightAt(p.x, p.z);
        if (ground < hideBelow) {
            child->gameObject().setActive(false);
            continue;
        }
        child->setPosition({p.x, ground + child->localPosition().y, p.z});
    }
}

}  // namespace bl
