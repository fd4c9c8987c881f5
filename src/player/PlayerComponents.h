#pragma once
// Registers the bird's components (its controller, sensors, HUD effects and buttons) with the content registry.

namespace bl {

class ComponentRegistry;

void registerPlayerComponents(ComponentRegistry& registry);

}  // namespace bl
