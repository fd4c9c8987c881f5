/*
 * Ties the platform's component classes to the names by which the registry finds them. The
 * Runner's constructor calls it once, before any content is created, and the same registry then
 * serves the JSON content and the probes of the report.
 */
#include "platform/anim/Animation.h"
#include "platform/anim/Animator.h"
#include "platform/app/Runner.h"
#include "platform/audio/AudioSource.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshSurface.h"
#include "platform/nav/NavModifier.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/physics/TerrainCollider.h"
#include "platform/physics/WheelCollider.h"
#include "platform/view/CameraView.h"
#include "platform/view/EnvironmentLight.h"
#include "platform/view/MeshRenderer.h"
#include "platform/view/SharedMaterial.h"
#include "platform/view/TrailRenderer.h"
#include "platform/view/Water.h"
#include "platform/terrain/Terrain.h"
#include "platform/ui/ColorPicker.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/Button.h"
#include "platform/ui/Widgets.h"

namespace bl {

// The string, not the C++ class name, is the lookup key: the probe "Car/Rigidbody.mass" reaches
// its class through "Rigidbody". Renaming a class here can leave its string alone, while changing
// the string changes what probes must ask for. A new platform component needs its header above and
// a line here; a probe of a class the registry does not find is reported as null.
void registerPlatformComponents(ComponentRegistry& r) {
    r.add<UiRect>("UiRect");
    r.add<Text>("Text");
    r.add<Image>("Image");
    r.add<Button>("Button");
    r.add<Joystick>("Joystick");
    r.add<ColorPicker>("ColorPicker");
    r.add<AudioSource>("AudioSource");
    r.add<Animation>("Animation");
    r.add<Animator>("Animator");
    r.add<MeshRenderer>("MeshRenderer");
    r.add<SharedMaterial>("SharedMaterial");
    r.add<TrailRenderer>("TrailRenderer");
    r.add<Terrain>("Terrain");
    r.add<Water>("Water");
    r.add<CameraView>("CameraView");
    r.add<EnvironmentLight>("EnvironmentLight");
    r.add<Rigidbody>("Rigidbody");
    r.add<BoxCollider>("BoxCollider");
    r.add<SphereCollider>("SphereCollider");
    r.add<CapsuleCollider>("CapsuleCollider");
    r.add<TerrainCollider>("TerrainCollider");
    r.add<WheelCollider>("WheelCollider");
    r.add<NavMeshSurface>("NavMeshSurface");
    r.add<NavModifier>("NavModifier");
    r.add<NavMeshAgent>("NavMeshAgent");
}

}  // namespace bl
