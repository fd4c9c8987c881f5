#include "creatures/SpawnBotInit.h"

#include "platform/core/GameObject.h"
#include "platform/physics/SphereCollider.h"

namespace bl {

// The radius is squared here, since spawners compare it with squared distances; the sphere is
// only a marker for the designer and touches nothing once read.
void SpawnBotInit::awake() {
    Transform* centre = VillageCenter.get();
    if (!centre) return;
    auto* sphere = centre->gameObject().getComponent<SphereCollider>();
    if (!sphere) return;
    VillageRadiusSqr = sphere->radius * sphere->radius;
    sphere->setEnabled(false);
}

}  // namespace bl
