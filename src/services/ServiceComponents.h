#pragma once
// Registers the service packages' components with content.

namespace bl {
class ComponentRegistry;
void registerServiceComponents(ComponentRegistry& registry);
}  // namespace bl
