#pragma once
// Registers the decorative components (camera, scenery placement) with the content registry.

namespace bl {

class ComponentRegistry;

void registerDecorComponents(ComponentRegistry& registry);

}  // namespace bl
