#include "platform/anim/Animation.h"
#include "platform/anim/Animator.h"
#include "platform/app/Runner.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/model/MeshRenderer.h"
#include "platform/render/model/TrailRenderer.h"
#include "platform/terrain/Terrain.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/Widgets.h"

namespace bl {

void registerPlatformComponents(ComponentRegistry& r) {
    r.add<UiRect>("UiRect");
    r.add<Text>("Text");
    r.add<Image>("Image");
    r.add<Button>("Button");
    r.add<Joystick>("Joystick");
    r.add<AudioSource>("AudioSource");
    r.add<Animation>("Animation");
    r.add<Animator>("Animator");
    r.add<MeshRenderer>("MeshRenderer");
    r.add<TrailRenderer>("TrailRenderer");
    r.add<Terrain>("Terrain");
}

}  // namespace bl
