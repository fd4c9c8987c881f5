#pragma once
// Registers the missions and their tasks and timers with the content registry.

namespace bl {

class ComponentRegistry;

void registerMissionsComponents(ComponentRegistry& registry);

}  // namespace bl
