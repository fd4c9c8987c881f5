#pragma once
// missions/: the chains of missions, their tasks (find, eat, go to, kill a dog) and their
// timers, and the label that shows the current one.
// Registers the folder's components with the content registry.

namespace bl {

class ComponentRegistry;

void registerMissionsComponents(ComponentRegistry& registry);

}  // namespace bl
