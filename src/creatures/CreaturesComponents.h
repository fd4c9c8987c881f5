#pragma once
// creatures/: the world's animal bots. One bot core with a policy for each family, their
// health bars, and the spawners that keep the animals coming under the radar's cap.
// Registers the folder's components with the content registry.

namespace bl {

class ComponentRegistry;

void registerCreaturesComponents(ComponentRegistry& registry);

}  // namespace bl
