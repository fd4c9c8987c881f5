#pragma once
// Registers the world's components (environment, camera and map effects) with the
// content registry.

namespace bl {

class ComponentRegistry;

void registerWorldComponents(ComponentRegistry& registry);

}  // namespace bl
