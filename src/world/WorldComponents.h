#pragma once
// Registers the world's components (environment and camera effects) with the
// content registry.

namespace bl {

class ComponentRegistry;

void registerWorldComponents(ComponentRegistry& registry);

}  // namespace bl
