#pragma once
// Registers the driving levels' components with the content registry.

namespace bl {

class ComponentRegistry;

void registerDrivingComponents(ComponentRegistry& registry);

}  // namespace bl
