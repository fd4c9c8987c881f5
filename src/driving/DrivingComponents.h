#pragma once
// driving/: the driving mode. Its six levels, the car and its controls, the checkpoints and
// prizes, and the level list.
// Registers the folder's components with the content registry.

namespace bl {

class ComponentRegistry;

void registerDrivingComponents(ComponentRegistry& registry);

}  // namespace bl
