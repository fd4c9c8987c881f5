#include "decor/DecorComponents.h"

#include "decor/FollowCamera.h"
#include "decor/ObstructionFade.h"
#include "decor/PlaceOnGround.h"
#include "platform/content/ComponentRegistry.h"

namespace bl {

void registerDecorComponents(ComponentRegistry& r) {
    r.add<FollowCamera>("FollowCamera");
    r.add<ObstructionFade>("ObstructionFade");
    r.add<PlaceOnGround>("PlaceOnGround");
}

}  // namespace bl
