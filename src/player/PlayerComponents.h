#pragma once
// player/: the bird. Its controller and the parts it is made of (flight, steering, feeding,
// combat, vitals, animation, the guard that keeps its body in the world), its sensors, and its
// own buttons and HUD effects.
// Registers the folder's components with the content registry.

namespace bl {

class ComponentRegistry;

void registerPlayerComponents(ComponentRegistry& registry);

}  // namespace bl
